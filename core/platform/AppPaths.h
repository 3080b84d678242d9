#pragma once

#include <string>

// The program's own folders. They keep their home-relative places on every
// system: <home>/Library/Application Support/VexoCleaner for the history and
// the protected-paths list, <home>/Library/Logs/VexoCleaner for the operation
// logs. Callers pass the home, so tests point every folder at a fixture home.
namespace vexo::AppPaths {

// The current user's home folder, looked up once per process.
const std::string& home();

// The support folder of a home; worked out anew on every call, not created.
std::string supportDirectory(const std::string& home);

// The folder of the operation log files of a home; not created.
std::string logsDirectory(const std::string& home);

// Creates the folder with every missing parent. True when a folder (or a link
// to one) stands there afterwards, also when it was already there; false on
// any error.
bool createDirectory(const std::string& path);

} // namespace vexo::AppPaths

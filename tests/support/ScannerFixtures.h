#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace vexo::test {

// Small helpers for fixture trees of the scanner and the tree walk.

// Writes `size` bytes of data (allocated on disk).
std::filesystem::path writeBytes(const std::filesystem::path& path, std::size_t size);

// A file of logical size `size` with one byte written at its start: most of it
// is a hole that takes no blocks.
std::filesystem::path writeSparse(const std::filesystem::path& path, std::int64_t size);

// `folders` folders of `files` four-byte files each: top/f<i>/x<j>.
void writeFileGrid(const std::filesystem::path& top, int folders, int files);

// A chain of `levels` nested folders below `top` with one file at its bottom.
void writeFolderChain(const std::filesystem::path& top, int levels);

void makeFifo(const std::filesystem::path& path);
// A listening Unix socket's file, closed again (the file stays).
void makeSocketFile(const std::filesystem::path& path);

// Sets both times of `path` itself (a link is not followed).
void setTimes(const std::filesystem::path& path, std::chrono::system_clock::time_point accessed,
    std::chrono::system_clock::time_point modified);

// The moment `days` days (fractions too) before now.
std::chrono::system_clock::time_point daysAgo(double days);

// Sets both times of every entry of a tree, the top included. The tree is
// listed first and set deepest first, so listing a folder does not move its
// access time again.
void ageTree(const std::filesystem::path& top, std::chrono::system_clock::time_point accessed,
    std::chrono::system_clock::time_point modified);

// lstat of the path; fails the test when it cannot be read.
struct stat statOf(const std::filesystem::path& path);

// Bytes the file system says the file itself occupies.
std::int64_t allocatedBytes(const std::filesystem::path& path);

// Number of descriptors this process holds open.
int openDescriptorCount();

} // namespace vexo::test

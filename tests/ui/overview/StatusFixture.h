#pragma once

#include "core/status/SystemStatus.h"

namespace vexo::uitest {

// A record with the fields `fill` sets and every other field absent:
//   made<SystemStatus::Disk>([](auto& disk) { disk.mount = "/"; })
template <typename Record, typename Fill> Record made(Fill fill)
{
    Record record {};
    fill(record);
    return record;
}

// A full snapshot of a made-up machine: every field the Overview reads is
// set, with one external disk, one alert, the sensors' figures, a battery and
// two interfaces.
SystemStatus fixtureStatus();

// Every list the Overview shows present but empty.
SystemStatus emptyListsStatus();

// The same machine under strain: low health, memory and CPU above their
// thresholds, a nearly full disk and a zombie process.
SystemStatus strainedStatus();

} // namespace vexo::uitest

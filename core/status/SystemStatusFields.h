#pragma once

#include "core/status/SystemStatus.h"

#include <concepts>
#include <type_traits>

// One list of each record's fields with its key, in declaration order, walked
// by hashing and by the keyed exchange form so the two can never disagree.
namespace vexo::statusfields {

template <typename Record, typename Plain>
concept RecordOf = std::same_as<std::remove_const_t<Record>, Plain>;

template <RecordOf<SystemStatus::Hardware> R, typename F> void forEachField(R& r, F&& f)
{
    using K = SystemStatus::Hardware::CodingKeys;
    f(K::model, r.model);
    f(K::cpuModel, r.cpuModel);
    f(K::totalRAM, r.totalRAM);
    f(K::diskSize, r.diskSize);
    f(K::osVersion, r.osVersion);
    f(K::refreshRate, r.refreshRate);
}

template <RecordOf<SystemStatus::CPU> R, typename F> void forEachField(R& r, F&& f)
{
    using K = SystemStatus::CPU::CodingKeys;
    f(K::usage, r.usage);
    f(K::perCore, r.perCore);
    f(K::perCoreEstimated, r.perCoreEstimated);
    f(K::load1, r.load1);
    f(K::load5, r.load5);
    f(K::load15, r.load15);
    f(K::coreCount, r.coreCount);
    f(K::logicalCPU, r.logicalCPU);
    f(K::pCoreCount, r.pCoreCount);
    f(K::eCoreCount, r.eCoreCount);
}

template <RecordOf<SystemStatus::GPU> R, typename F> void forEachField(R& r, F&& f)
{
    using K = SystemStatus::GPU::CodingKeys;
    f(K::name, r.name);
    f(K::usage, r.usage);
    f(K::memoryUsed, r.memoryUsed);
    f(K::memoryTotal, r.memoryTotal);
    f(K::coreCount, r.coreCount);
    f(K::note, r.note);
}

template <RecordOf<SystemStatus::Memory> R, typename F> void forEachField(R& r, F&& f)
{
    using K = SystemStatus::Memory::CodingKeys;
    f(K::used, r.used);
    f(K::total, r.total);
    f(K::available, r.available);
    f(K::usedPercent, r.usedPercent);
    f(K::swapUsed, r.swapUsed);
    f(K::swapTotal, r.swapTotal);
    f(K::cached, r.cached);
    f(K::pressure, r.pressure);
}

template <RecordOf<SystemStatus::Disk> R, typename F> void forEachField(R& r, F&& f)
{
    using K = SystemStatus::Disk::CodingKeys;
    f(K::mount, r.mount);
    f(K::device, r.device);
    f(K::used, r.used);
    f(K::total, r.total);
    f(K::usedPercent, r.usedPercent);
    f(K::fstype, r.fstype);
    f(K::external, r.external);
    f(K::smartStatus, r.smartStatus);
    f(K::purgeable, r.purgeable);
}

template <RecordOf<SystemStatus::NetworkInterface> R, typename F> void forEachField(R& r, F&& f)
{
    using K = SystemStatus::NetworkInterface::CodingKeys;
    f(K::name, r.name);
    f(K::rxRateMBs, r.rxRateMBs);
    f(K::txRateMBs, r.txRateMBs);
    f(K::ip, r.ip);
}

template <RecordOf<SystemStatus::Battery> R, typename F> void forEachField(R& r, F&& f)
{
    using K = SystemStatus::Battery::CodingKeys;
    f(K::percent, r.percent);
    f(K::status, r.status);
    f(K::timeLeft, r.timeLeft);
    f(K::health, r.health);
    f(K::cycleCount, r.cycleCount);
    f(K::capacity, r.capacity);
}

template <RecordOf<SystemStatus::Thermal> R, typename F> void forEachField(R& r, F&& f)
{
    using K = SystemStatus::Thermal::CodingKeys;
    f(K::cpuTemp, r.cpuTemp);
    f(K::gpuTemp, r.gpuTemp);
    f(K::batteryTemp, r.batteryTemp);
    f(K::fanSpeed, r.fanSpeed);
    f(K::fanCount, r.fanCount);
    f(K::systemPower, r.systemPower);
    f(K::adapterPower, r.adapterPower);
    f(K::batteryPower, r.batteryPower);
}

template <RecordOf<SystemStatus::Sensor> R, typename F> void forEachField(R& r, F&& f)
{
    using K = SystemStatus::Sensor::CodingKeys;
    f(K::label, r.label);
    f(K::value, r.value);
    f(K::unit, r.unit);
    f(K::note, r.note);
}

template <RecordOf<SystemStatus::ProcessSample> R, typename F> void forEachField(R& r, F&& f)
{
    using K = SystemStatus::ProcessSample::CodingKeys;
    f(K::pid, r.pid);
    f(K::ppid, r.ppid);
    f(K::name, r.name);
    f(K::command, r.command);
    f(K::cpu, r.cpu);
    f(K::memory, r.memory);
    f(K::memoryBytes, r.memoryBytes);
}

template <RecordOf<SystemStatus::ProcessAlert> R, typename F> void forEachField(R& r, F&& f)
{
    using K = SystemStatus::ProcessAlert::CodingKeys;
    f(K::pid, r.pid);
    f(K::name, r.name);
    f(K::cpu, r.cpu);
    f(K::duration, r.duration);
    f(K::message, r.message);
}

template <RecordOf<SystemStatus> R, typename F> void forEachField(R& r, F&& f)
{
    using K = SystemStatus::CodingKeys;
    f(K::collectedAt, r.collectedAt);
    f(K::host, r.host);
    f(K::platform, r.platform);
    f(K::uptime, r.uptime);
    f(K::uptimeSeconds, r.uptimeSeconds);
    f(K::procs, r.procs);
    f(K::hardware, r.hardware);
    f(K::healthScore, r.healthScore);
    f(K::healthScoreMessage, r.healthScoreMessage);
    f(K::cpu, r.cpu);
    f(K::gpu, r.gpu);
    f(K::memory, r.memory);
    f(K::disks, r.disks);
    f(K::trashSize, r.trashSize);
    f(K::trashApprox, r.trashApprox);
    f(K::network, r.network);
    f(K::batteries, r.batteries);
    f(K::thermal, r.thermal);
    f(K::sensors, r.sensors);
    f(K::topProcesses, r.topProcesses);
    f(K::zombieCount, r.zombieCount);
    f(K::processAlerts, r.processAlerts);
    f(K::processStale, r.processStale);
    f(K::processCollectedAt, r.processCollectedAt);
}

} // namespace vexo::statusfields

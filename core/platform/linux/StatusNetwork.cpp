/*
 * Lists network interfaces with their byte counters and one address each. The overload without
 * arguments asks the system for its interface list and copies it into plain entries; the other
 * merges those entries by name, and can be called with entries from elsewhere. Addresses and
 * counters arrive as separate entries for the same interface, so rows are built only after all
 * entries have been seen.
 */
#include "core/platform/StatusSamplers.h"

#include <ifaddrs.h>
#include <linux/if_link.h>
#include <map>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace vexo::EngineSystemStatus {

std::vector<NetworkSample> networkSample(const std::vector<InterfaceEntry>& entries)
{
    struct Counters {
        std::uint32_t received = 0;
        std::uint32_t sent = 0;
    };
    // Remembers the order in which interfaces first showed counters, because the maps sort by
    // name.
    std::vector<std::string> order;
    std::map<std::string, Counters> counters;
    std::map<std::string, std::string> addresses;
    for (const auto& entry : entries) {
        if (entry.kind == InterfaceEntry::Kind::address) {
            // The first address that could be formatted wins.
            if (entry.address && !addresses.contains(entry.name)) {
                addresses.emplace(entry.name, *entry.address);
            }
        } else if (entry.kind == InterfaceEntry::Kind::link && entry.receivedBytes && entry.sentBytes) {
            if (!counters.contains(entry.name)) {
                order.push_back(entry.name);
            }
            // A later link entry for the same name replaces the counters but keeps the interface's
            // place in the order.
            counters[entry.name] = Counters { *entry.receivedBytes, *entry.sentBytes };
        }
    }
    std::vector<NetworkSample> samples;
    // Only names with counters are in this list, so an interface known by addresses alone gets no
    // row.
    for (const auto& name : order) {
        const auto& counter = counters.at(name);
        // Idle and virtual interfaces that never moved a byte are left out.
        if (counter.received == 0 && counter.sent == 0) {
            continue;
        }
        const auto address = addresses.find(name);
        samples.push_back(NetworkSample {
            name,
            counter.received,
            counter.sent,
            address == addresses.end() ? std::nullopt : std::optional<std::string>(address->second),
        });
    }
    return samples;
}

std::vector<NetworkSample> networkSample()
{
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0 || list == nullptr) {
        return {};
    }
    std::vector<InterfaceEntry> entries;
    for (const ifaddrs* item = list; item != nullptr; item = item->ifa_next) {
        // getifaddrs may leave the address null for an interface, and the family is read through
        // it below.
        if (item->ifa_addr == nullptr || item->ifa_name == nullptr) {
            continue;
        }
        InterfaceEntry entry;
        entry.name = item->ifa_name;
        const int family = item->ifa_addr->sa_family;
        if (family == AF_INET || family == AF_INET6) {
            entry.kind = InterfaceEntry::Kind::address;
            char host[NI_MAXHOST] = {};
            const socklen_t length = family == AF_INET ? sizeof(sockaddr_in) : sizeof(sockaddr_in6);
            // NI_NUMERICHOST asks for the address in digits, so no name lookup is made. On failure
            // the entry keeps no address, and a later address of the same interface can be used.
            if (::getnameinfo(item->ifa_addr, length, host, sizeof host, nullptr, 0, NI_NUMERICHOST) == 0) {
                entry.address = std::string(host);
            }
        } else if (family == AF_PACKET && item->ifa_data != nullptr) {
            // The link statistics' byte counters are 32-bit and wrap.
            const auto* stats = static_cast<const rtnl_link_stats*>(item->ifa_data);
            entry.kind = InterfaceEntry::Kind::link;
            entry.receivedBytes = stats->rx_bytes;
            entry.sentBytes = stats->tx_bytes;
        }
        entries.push_back(std::move(entry));
    }
    ::freeifaddrs(list);
    // The names, addresses and counters were copied into the entries, so the system's list can be
    // freed before they are merged.
    return networkSample(entries);
}

} // namespace vexo::EngineSystemStatus

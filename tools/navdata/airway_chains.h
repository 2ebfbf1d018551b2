#pragma once
// Puts the segments of one airway, given in any order and direction, into
// route order: one or more chains of legs, each leg starting where the one
// before it ended. An airway that breaks into separate stretches, or branches,
// becomes several chains; every segment is used exactly once.
#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace navdata {

using Leg = std::pair<int, int>;  // from point, to point

inline std::vector<std::vector<Leg>> chainAirwaySegments(const std::vector<Leg>& segments) {
    // Drop repeats of a segment, in either direction, and legs that go nowhere.
    std::vector<Leg> edges;
    std::set<Leg> seen;
    for (const auto& s : segments) {
        if (s.first == s.second) continue;
        Leg key = std::minmax(s.first, s.second);
        if (seen.insert(key).second) edges.push_back(s);
    }

    std::map<int, std::vector<std::size_t>> touching;  // point -> edges, in input order
    std::map<int, std::size_t> firstSeen;              // point -> first mention, to choose starts stably
    for (std::size_t i = 0; i < edges.size(); ++i) {
        for (int p : {edges[i].first, edges[i].second}) {
            touching[p].push_back(i);
            firstSeen.emplace(p, firstSeen.size());
        }
    }
    std::vector<bool> used(edges.size(), false);
    auto unusedDegree = [&](int p) {
        int n = 0;
        for (std::size_t e : touching[p]) n += used[e] ? 0 : 1;
        return n;
    };
    auto pointsByFirstMention = [&] {
        std::vector<int> points;
        for (const auto& [p, order] : firstSeen) points.push_back(p);
        std::sort(points.begin(), points.end(), [&](int a, int b) { return firstSeen[a] < firstSeen[b]; });
        return points;
    };
    const std::vector<int> points = pointsByFirstMention();

    std::vector<std::vector<Leg>> chains;
    std::size_t remaining = edges.size();
    while (remaining > 0) {
        // Start at a loose end when there is one, so a plain airway is walked end to end.
        int start = 0;
        bool found = false;
        for (int p : points) {
            if (unusedDegree(p) % 2 == 1) {
                start = p;
                found = true;
                break;
            }
        }
        if (!found) {
            for (int p : points) {
                if (unusedDegree(p) > 0) {
                    start = p;
                    break;
                }
            }
        }
        std::vector<Leg> chain;
        int at = start;
        for (;;) {
            std::size_t next = edges.size();
            for (std::size_t e : touching[at]) {
                if (!used[e]) {
                    next = e;
                    break;
                }
            }
            if (next == edges.size()) break;
            used[next] = true;
            --remaining;
            int to = edges[next].first == at ? edges[next].second : edges[next].first;
            chain.emplace_back(at, to);
            at = to;
        }
        chains.push_back(std::move(chain));
    }
    return chains;
}

// The chains of an airway flyable either way: each chain followed by the same
// legs walked back, so that a route entered against the order the chains were
// built in finds its from-point before its to-point on one chain.
inline std::vector<std::vector<Leg>> bothDirections(std::vector<std::vector<Leg>> chains) {
    const std::size_t n = chains.size();
    for (std::size_t c = 0; c < n; ++c) {
        std::vector<Leg> back;
        for (auto leg = chains[c].rbegin(); leg != chains[c].rend(); ++leg) back.emplace_back(leg->second, leg->first);
        chains.push_back(std::move(back));
    }
    return chains;
}

}  // namespace navdata

#pragma once
// The rows of a comma-separated file a scenario wrote ("fmgc track", "log"), its header line left
// out; a row with fewer cells than asked for is skipped (a line cut off when the run ended).

#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace track_file {

inline std::vector<std::vector<std::string>> rows(const std::string& path, std::size_t leastCells) {
    std::vector<std::vector<std::string>> rows;
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::stringstream s(line);
        std::string cell;
        while (std::getline(s, cell, ',')) cells.push_back(cell);
        if (cells.size() >= leastCells) rows.push_back(std::move(cells));
    }
    return rows;
}

}  // namespace track_file

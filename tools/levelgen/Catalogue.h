// The designer: plans the three level sets (layers, tile count, an empty layer or not, which
// layouts the challenge set takes over) so that their sums come out exactly as
// CatalogueFacts.h asks, then builds a form for every planned layout and brings it to its
// tile count.
#pragma once

#include <string>
#include <vector>

#include "Checks.h"

namespace levelgen {

struct DesignedLevel {
    std::string text;
    std::string form;  // what it shows, or where the challenge set took it from
};

struct DesignedCatalogue {
    std::vector<DesignedLevel> easy;
    std::vector<DesignedLevel> hard;
    std::vector<DesignedLevel> challenge;

    LevelSets Texts() const;
};

// Deterministic: the same catalogue on every run.
DesignedCatalogue DesignCatalogue();

}  // namespace levelgen

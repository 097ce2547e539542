// The designer. Index:
//   Planning: per-layout targets whose sums match CatalogueFacts.h exactly
//   Building: a form per planned layout, fitted to its tile count, never repeating a layout
//   Marks:    the short row, the "#" cells and the "," cell of the entries that carry them
#include "Catalogue.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>

#include "CatalogueFacts.h"
#include "Fitting.h"
#include "Forms.h"

namespace levelgen {

namespace {

// Every random stream here starts from this value, so a run repeats exactly. Changing it, or the
// number or order of draws taken from a shared generator, changes the plans and layouts that
// follow.
constexpr std::uint64_t kSeed = 0x5EED0F7E55E4A001ULL;

// Returns the first draw of a fresh generator. The odd multiplier spreads a small b, such as an
// entry index or attempt number, over all 64 bits before the XOR. The arguments are not
// interchangeable.
std::uint64_t Mix(std::uint64_t a, std::uint64_t b) {
    Rng rng(a ^ (b * 0x9E3779B97F4A7C15ULL));
    return rng.Next();
}

// ---- Planning ------------------------------------------------------------------------------

struct Plan {
    // The planners fill these fields in a fixed order: large, layers, gap, tiles, shared.
    // AssignLayers and AssignTiles both read `large`, so it has to be set first.
    int layers = 9;
    int tiles = 0;
    bool gap = false;     // has an all-empty layer
    bool large = false;   // 137 tiles or more
    bool shared = false;  // easy or hard layout that the challenge set takes over
    double progress = 0.0;
};

// Spreads the entries evenly from 0 to 1: in a set of 101, entry 50 gets 0.5. A set of one gets 0,
// which avoids dividing by zero.
void SetProgress(std::vector<Plan>& plans) {
    const int n = static_cast<int>(plans.size());
    for (int i = 0; i < n; ++i) plans[i].progress = n > 1 ? static_cast<double>(i) / (n - 1) : 0.0;
}

// Indices by descending key; equal keys keep their order.
std::vector<int> Ranked(const std::vector<int>& indices, const std::vector<double>& keys) {
    // `keys` is looked up by plan index, not by position in `indices`, so it must be as long as
    // the whole set even when only some entries are ranked.
    std::vector<int> order = indices;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[a] > keys[b]; });
    return order;
}

std::vector<int> AllIndices(int n) {
    std::vector<int> all(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) all[i] = i;
    return all;
}

// Fisher-Yates from the back: each place swaps with itself or an earlier one. A list of zero or
// one items uses no draw.
void Shuffle(std::vector<int>& items, Rng& rng) {
    for (int i = static_cast<int>(items.size()) - 1; i > 0; --i)
        std::swap(items[i], items[rng.Below(i + 1)]);
}

// Later layouts are more likely in the upper band, but any entry may be.
void MarkLarge(std::vector<Plan>& plans, const std::vector<int>& free, int count, Rng& rng) {
    std::vector<double> key(plans.size(), 0.0);
    // With Unit() between 0 and 1, the first entry's key stays within 0.9 while the last one's
    // starts at 1.1, so the last outranks the first; entries closer together can swap places.
    for (int i : free) key[i] = plans[i].progress * 1.1 + rng.Unit() * 0.9;
    const std::vector<int> order = Ranked(free, key);
    // `count` must not exceed the number of free entries, as the ranking is indexed without a
    // check.
    for (int i = 0; i < count; ++i) plans[order[i]].large = true;
}

// Deals the layer counts out: fewer layers to the lower keys. Large and later layouts tend to
// get more layers.
void AssignLayers(std::vector<Plan>& plans, const std::vector<int>& free, std::map<int, int> counts,
                  Rng& rng) {
    std::vector<double> key(plans.size(), 0.0);
    // Being large adds more than the whole rise of progress (0.7 against 0.5), but the random part
    // of up to 0.8 can outweigh either.
    for (int i : free)
        key[i] = (plans[i].large ? 0.7 : 0.0) + 0.5 * plans[i].progress + 0.8 * rng.Unit();
    std::vector<int> order = Ranked(free, key);
    // Ascending keys now meet the map's ascending layer counts. With counts {7: 2, 9: 3}, the two
    // lowest keys get seven layers and the other three get nine.
    std::reverse(order.begin(), order.end());
    std::size_t next = 0;
    for (auto [layers, count] : counts)
        for (int j = 0; j < count; ++j) plans[order.at(next++)].layers = layers;
    // Too few counts end here; too many are caught earlier by order.at(), which throws
    // std::out_of_range.
    if (next != order.size()) throw std::logic_error("layer counts do not add up");
}

// An even count in [lo, hi]; a value beyond an end is reflected back inside rather than cut,
// so the counts do not pile up on the ends of the range.
int EvenIn(double value, int lo, int hi) {
    // For lo = 40, a value of 35.5 reflects to 44.5 and ends as 44. The clamp below catches a
    // value so far out that its reflection passes the other end.
    if (value < lo) value = 2.0 * lo - value;
    if (value > hi) value = 2.0 * hi - value;
    int v = std::clamp(static_cast<int>(std::floor(value)), lo, hi);
    // Odd counts step down, or up when stepping down would leave the range: 43 becomes 42, but an
    // odd lo becomes lo + 1. The range must hold at least one even number.
    if (v % 2 != 0) v = v - 1 >= lo ? v - 1 : v + 1;
    return v;
}

// Evenly spread between -amplitude and +amplitude.
double Noise(Rng& rng, double amplitude) {
    return (2.0 * rng.Unit() - 1.0) * amplitude;
}

// For each band: the count aimed at when progress is 0, what is added by progress 1, and the noise
// either way. With {44, 80, 20, ...}, a small layout halfway through aims at 44 + 40 = 84, give or
// take 20.
struct TileRise {
    double smallFrom, smallRise, smallNoise;
    double largeFrom, largeRise, largeNoise;
};

// Tile counts rise through a set with noise on top, so later levels ask more without a steady
// climb; then the smallest lower-band and the largest upper-band layout are moved to the ends
// of the set's range so that both are reached.
void AssignTiles(std::vector<Plan>& plans, const std::vector<int>& free, int fewest, int most,
                 const TileRise& rise, Rng& rng) {
    // `free` must hold at least one large and one small layout, since both indices are used after
    // the loop.
    int lowest = -1, highest = -1;
    for (int i : free) {
        Plan& p = plans[i];
        if (p.large) {
            p.tiles =
                EvenIn(rise.largeFrom + rise.largeRise * p.progress + Noise(rng, rise.largeNoise),
                       kUpperBandFrom + 1, most);
            if (highest < 0 || p.tiles > plans[highest].tiles) highest = i;
        } else {
            // Small layouts stop at kUpperBandFrom - 1 and large ones start at kUpperBandFrom + 1,
            // so noise cannot carry a layout into the other band and upset the number that
            // MarkLarge fixed.
            p.tiles =
                EvenIn(rise.smallFrom + rise.smallRise * p.progress + Noise(rng, rise.smallNoise),
                       fewest, kUpperBandFrom - 1);
            if (lowest < 0 || p.tiles < plans[lowest].tiles) lowest = i;
        }
    }
    // Each moved layout stays in its own band, so the band totals still hold. On a tie the earlier
    // entry is the one moved.
    plans[lowest].tiles = fewest;
    plans[highest].tiles = most;
}

// Picks the layouts the challenge set takes over: exactly `perLayers` of each layer count and
// `gaps` of them with an empty layer; `must` is always among them.
void MarkShared(std::vector<Plan>& plans, const std::vector<int>& eligible,
                const std::map<int, int>& perLayers, int gaps, int must, Rng& rng) {
    int total = 0;
    for (auto [layers, count] : perLayers) total += count;
    // One greedy pass can get stuck, for example when the plain quota is used up while a layer
    // count still lacks layouts and only plain ones have it. A new shuffle then starts over.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        std::vector<int> order = eligible;
        Shuffle(order, rng);
        if (must >= 0) {
            // Putting `must` first lets it claim its quotas before anything else can. It has to be
            // in `eligible`, because the result of find is erased unchecked.
            order.erase(std::find(order.begin(), order.end(), must));
            order.insert(order.begin(), must);
        }
        std::map<int, int> left = perLayers;
        int gapsLeft = gaps, plainLeft = total - gaps;
        std::vector<int> chosen;
        for (int i : order) {
            // A layer count missing from `perLayers` is inserted here as 0, so layouts with that
            // count are skipped.
            int& layersLeft = left[plans[i].layers];
            int& kindLeft = plans[i].gap ? gapsLeft : plainLeft;
            if (layersLeft == 0 || kindLeft == 0) continue;
            --layersLeft;
            --kindLeft;
            chosen.push_back(i);
        }
        // Both sets of quotas sum to `total`, so reaching that size means that each layer count
        // and the number of gaps are met exactly.
        if (static_cast<int>(chosen.size()) != total || (must >= 0 && chosen.front() != must))
            continue;
        // Plans are flagged only once a choice is complete, so failed attempts leave no trace.
        for (int i : chosen) plans[i].shared = true;
        return;
    }
    throw std::logic_error("no choice of shared layouts meets the counts");
}

std::vector<int> Except(int n, std::initializer_list<int> excluded) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i)
        if (std::find(excluded.begin(), excluded.end(), i) == excluded.end()) out.push_back(i);
    return out;
}

// Gives an editable copy in ascending layer order, which AssignLayers relies on when dealing.
std::map<int, int> LayerCounts(const SetFacts& facts) {
    return {facts.layerCounts.begin(), facts.layerCounts.end()};
}

std::vector<Plan> PlanEasy(Rng& rng) {
    std::vector<Plan> plans(kEasy.entries);
    SetProgress(plans);
    // The crown has fixed values and stays out of the random dealing, so the band, layer and tile
    // targets are shared among the other entries.
    const std::vector<int> free = Except(kEasy.entries, {kShortRowEntry});
    MarkLarge(plans, free, kEasy.inBand, rng);

    // The short-row layout is an upright crown of seven layers; its depth sets its tiles.
    Plan& crown = plans[kShortRowEntry];
    crown.layers = 7;
    crown.tiles = 120;
    std::map<int, int> counts = LayerCounts(kEasy);
    // The crown already uses one of the seven-layer places; without this the counts would exceed
    // the free entries and AssignLayers would throw.
    counts[7] -= 1;
    AssignLayers(plans, free, counts, rng);

    std::vector<int> gapCandidates;
    // Gaps go to small seven-layer layouts in entries 20 to 139. There must be at least
    // kEasy.withEmptyLayer of them, as the loop below does not check.
    for (int i : free)
        if (plans[i].layers == 7 && !plans[i].large && i >= 20 && i < 140)
            gapCandidates.push_back(i);
    Shuffle(gapCandidates, rng);
    for (int j = 0; j < kEasy.withEmptyLayer; ++j) plans[gapCandidates[j]].gap = true;

    AssignTiles(plans, free, kEasy.fewestTiles, kEasy.mostTiles, {44, 80, 20, 140, 36, 14}, rng);

    std::vector<int> eligible;
    for (int i : free)
        if (!plans[i].gap && plans[i].layers != 8 && i < 120) eligible.push_back(i);
    // Eight layouts of seven layers and three of nine make the eleven that the challenge set
    // takes. None has a gap, and -1 means no entry is compulsory.
    MarkShared(plans, eligible, {{7, 8}, {9, 3}}, 0, -1, rng);
    return plans;
}

std::vector<Plan> PlanHard(Rng& rng) {
    std::vector<Plan> plans(kHard.entries);
    SetProgress(plans);
    const std::vector<int> all = AllIndices(kHard.entries);
    MarkLarge(plans, all, kHard.inBand, rng);
    AssignLayers(plans, all, LayerCounts(kHard), rng);
    // The entry that gets the "#" cells is kept free of a gap, so it counts against the plain
    // quota in MarkShared.
    std::vector<int> gapCandidates = Except(kHard.entries, {kHashHardEntry});
    Shuffle(gapCandidates, rng);
    for (int j = 0; j < kHard.withEmptyLayer; ++j) plans[gapCandidates[j]].gap = true;
    AssignTiles(plans, all, kHard.fewestTiles, kHard.mostTiles, {62, 70, 16, 140, 58, 14}, rng);
    // The quotas add up to 135 layouts: ten with an empty layer and 125 without, the "#" entry
    // among the latter.
    MarkShared(plans, all, {{7, 2}, {8, 1}, {9, 122}, {10, 10}}, 10, kHashHardEntry, rng);
    return plans;
}

enum class Source { Opening, Easy, Hard, Own };

// For the quoted openers `plan` keeps its defaults and says nothing about their real layers or
// tiles.
struct Slot {
    Source source = Source::Own;
    int from = -1;  // entry of the source set, or of the quoted opening
    Plan plan;
};

// The challenge set: the two quoted openers, the eleven easy layouts early on, the hard
// layouts in their own order spread through it, and its own layouts in between, planned so
// that the set's sums come out right with what it takes over.
std::vector<Slot> PlanChallenge(const std::vector<Plan>& easy, const std::vector<Plan>& hard,
                                Rng& rng) {
    const int n = kChallenge.entries;
    std::vector<Slot> slots(static_cast<std::size_t>(n));
    std::vector<bool> placed(static_cast<std::size_t>(n), false);
    for (int i = 0; i < 2; ++i) {
        slots[i] = {Source::Opening, i, {}};
        placed[i] = true;
    }
    // The fixed slots are reserved before anything is dealt, so the easy and hard layouts have to
    // go around them.
    slots[kHashChallengeEntry] = {Source::Hard, kHashHardEntry, hard[kHashHardEntry]};
    placed[kHashChallengeEntry] = true;
    placed[kCommaChallengeEntry] = true;  // one of its own, planned below

    std::vector<int> easyShared, hardShared;
    for (int i = 0; i < static_cast<int>(easy.size()); ++i)
        if (easy[i].shared) easyShared.push_back(i);
    for (int i = 0; i < static_cast<int>(hard.size()); ++i)
        if (hard[i].shared && i != kHashHardEntry) hardShared.push_back(i);
    for (int j = 0; j < static_cast<int>(easyShared.size()); ++j) {
        // The j-th easy layout aims at one of four slots, 3 to 6 for j = 0 and 103 to 106 for j =
        // 10, then moves on past any slot already taken.
        int s = 3 + 10 * j + rng.Below(4);
        while (placed[s]) ++s;
        slots[s] = {Source::Easy, easyShared[j], easy[easyShared[j]]};
        placed[s] = true;
    }
    std::vector<int> open;
    for (int s = 0; s < n; ++s)
        if (!placed[s]) open.push_back(s);
    int hardLeft = static_cast<int>(hardShared.size());
    int ownLeft = static_cast<int>(open.size()) - hardLeft;
    std::size_t nextHard = 0;
    std::vector<int> own{kCommaChallengeEntry};
    for (int s : open) {
        // The chance of a hard layout is its share of what is left: with 3 hard and 2 own
        // remaining, 3 in 5. Once either side runs out the other takes the rest, so all hard
        // layouts are placed, in order.
        if (rng.Below(hardLeft + ownLeft) < hardLeft) {
            slots[s] = {Source::Hard, hardShared[nextHard], hard[hardShared[nextHard]]};
            ++nextHard;
            --hardLeft;
        } else {
            own.push_back(s);
            --ownLeft;
        }
    }
    // The comma slot was put in first; sorting returns the list to slot order for the draws that
    // follow.
    std::sort(own.begin(), own.end());

    // What the set still needs from its own layouts.
    std::map<int, int> layersLeft = LayerCounts(kChallenge);
    int largeLeft = kChallenge.inBand, gapsLeft = kChallenge.withEmptyLayer;
    // The openers are subtracted by hand because the loop below skips them, their plans being only
    // defaults.
    layersLeft[6] -= 2;  // the quoted openers
    for (const Slot& slot : slots) {
        if (slot.source != Source::Easy && slot.source != Source::Hard) continue;
        // What remains must equal the number of own slots, or AssignLayers throws. The two bools
        // below subtract as 0 or 1.
        layersLeft[slot.plan.layers] -= 1;
        largeLeft -= slot.plan.large;
        gapsLeft -= slot.plan.gap;
    }
    std::vector<Plan> plans(static_cast<std::size_t>(n));
    SetProgress(plans);
    MarkLarge(plans, own, largeLeft, rng);
    AssignLayers(plans, own, layersLeft, rng);
    std::vector<int> gapCandidates;
    for (int s : own)
        if (s != kCommaChallengeEntry) gapCandidates.push_back(s);
    Shuffle(gapCandidates, rng);
    for (int j = 0; j < gapsLeft; ++j) plans[gapCandidates[j]].gap = true;
    AssignTiles(plans, own, kChallenge.fewestTiles, kChallenge.mostTiles, {36, 96, 18, 140, 60, 14},
                rng);
    // Plans are indexed by slot number here, so each one goes straight back to its own slot.
    for (int s : own) slots[s] = {Source::Own, -1, plans[s]};
    return slots;
}

// ---- Building ------------------------------------------------------------------------------

bool LayersFit(const Volume& volume, const Plan& plan) {
    // The gap must match both ways: an unplanned empty layer is refused just as a missing planned
    // one is.
    return volume.Count() > 0 && volume.HasEmptyLayer() == plan.gap;
}

// The kind goes back to the caller because a fallback may have been used, and the deck needs to
// know which form was really built.
struct BuiltLevel {
    DesignedLevel level;
    FormKind kind;
};

// One Builder serves all three sets, so a layout is unique across the catalogue and the order in
// which sets are built affects the result.
class Builder {
public:
    // One layout for the plan, of a form not yet used for a layout in any set.
    BuiltLevel Build(const Plan& plan, int half, const std::vector<FormKind>& kinds,
                     std::uint64_t entrySeed, int frozenLayer = -1) {
        const FormContext context{plan.layers, half, plan.progress};
        // `half` is the reach from the middle: 3 allows seven columns, 4 allows nine. A
        // frozenLayer of -1 names no layer.
        const FitRules rules{kMid - half, kMid + half, frozenLayer};
        for (int slack = 1; slack <= 16; slack *= 2) {
            // For 120 tiles the tolerance starts at 8 cells and doubles up to 128. Every kind is
            // tried before it widens, so a close fallback wins over a loose first choice.
            const int tolerance = slack * (2 + plan.tiles / 20);
            for (FormKind kind : kinds) {
                struct Candidate {
                    int miss;
                    Form form;
                };
                std::vector<Candidate> candidates;
                for (int attempt = 0; attempt < 48; ++attempt) {
                    // The seed leaves out slack, so each wider round sees the same 48 forms and
                    // only accepts more of them. A separate generator per attempt keeps one form's
                    // draws from affecting the next.
                    Rng rng(Mix(Mix(entrySeed, static_cast<std::uint64_t>(kind)), attempt));
                    Form form = BuildForm(kind, context, rng);
                    if (!LayersFit(form.volume, plan)) continue;
                    const int miss = std::abs(form.volume.Count() - plan.tiles);
                    if (miss <= tolerance) candidates.push_back({miss, std::move(form)});
                }
                if (std::getenv("LEVELGEN_DEBUG"))
                    std::fprintf(
                        stderr, "DBG kind=%d layers=%d half=%d tiles=%d slack=%d cands=%zu\n",
                        (int)kind, plan.layers, half, plan.tiles, slack, candidates.size());
                // The closest forms come first, so as few cells as possible need changing; equal
                // misses stay in attempt order.
                std::stable_sort(
                    candidates.begin(), candidates.end(),
                    [](const Candidate& a, const Candidate& b) { return a.miss < b.miss; });
                for (Candidate& candidate : candidates) {
                    Rng fitRng(Mix(entrySeed, 0xF17ULL + candidate.miss));
                    Volume volume = candidate.form.volume;
                    if (!FitTileCount(volume, plan.tiles, rules, fitRng)) continue;
                    // Fitting may have emptied a layer or filled the planned gap, so the shape is
                    // checked again.
                    if (!LayersFit(volume, plan)) continue;
                    std::string text = EncodeLayout(volume);
                    // Layouts count as the same only when their encoded texts are identical. The
                    // marks are applied after Build, so this set holds unmarked text.
                    if (taken_.count(text) != 0) continue;
                    taken_.insert(text);
                    std::string form = candidate.form.name;
                    if (candidate.miss != 0)
                        form += " (" + std::to_string(candidate.miss) + " cells fitted)";
                    return {{std::move(text), std::move(form)}, kind};
                }
            }
        }
        throw std::runtime_error("no form fits a layout of " + std::to_string(plan.layers) +
                                 " layers and " + std::to_string(plan.tiles) + " tiles");
    }

    // Reserves a text that was not built here, so that Build will not produce it again.
    void Take(const std::string& text) { taken_.insert(text); }

private:
    std::set<std::string> taken_;
};

// Each set walks through the form kinds in shuffled rounds, so neighbouring levels differ.
class KindDeck {
public:
    explicit KindDeck(Rng& rng) : rng_(rng.Fork(0xDECC)) {}

    // The next kind of the round first, then every other kind in random order as fallbacks
    // for a tile count the first cannot reach; the previous level's kind comes last.
    std::vector<FormKind> Next(std::optional<FormKind> previous) {
        if (order_.empty()) {
            std::vector<int> round = AllIndices(static_cast<int>(std::size(kBoardKinds)));
            Shuffle(round, rng_);
            for (int i : round) order_.push_back(kBoardKinds[i]);
        }
        // The kind is used up for this round even if Build later settles on a fallback.
        const FormKind first = order_.front();
        order_.erase(order_.begin());
        std::vector<int> rest = AllIndices(static_cast<int>(std::size(kBoardKinds)));
        Shuffle(rest, rng_);
        std::vector<FormKind> kinds{first};
        // With no previous level the comparison with the empty optional is true for each kind, so
        // none is left out.
        for (int i : rest)
            if (kBoardKinds[i] != first && kBoardKinds[i] != previous)
                kinds.push_back(kBoardKinds[i]);
        if (previous) {
            // If the round offers the previous kind again, it moves from the front to the back and
            // remains only as a last resort.
            if (*previous == first) kinds.erase(kinds.begin());
            kinds.push_back(*previous);
        }
        return kinds;
    }

private:
    Rng rng_;
    // What is left of the current round, next kind first.
    std::vector<FormKind> order_;
};

// Layouts with an empty layer choose between these two forms, with the other as fallback, and do
// not use up a kind from the deck.
std::vector<FormKind> GapKinds(Rng& rng) {
    if (rng.Chance(0.5)) return {FormKind::GapGlyph, FormKind::Lifted};
    return {FormKind::Lifted, FormKind::GapGlyph};
}

// ---- Marks ---------------------------------------------------------------------------------

std::size_t CellIndex(int layer, int row, int col) {
    // A row takes ten characters and a layer nine rows: layer 1, row 2, column 3 is at 90 + 20 + 3
    // = 113.
    return static_cast<std::size_t>(layer) * 90 + row * 10 + col;
}

void DropShortRowCell(std::string& text) {
    const std::string full = std::string(kShortRow) + ".";
    const std::size_t at = text.find(full);
    // The match must begin a row, hence the multiple of ten, and must occur only once, so that it
    // is clear which row to shorten.
    if (at == std::string::npos || at % 10 != 0 || text.find(full, at + 1) != std::string::npos)
        throw std::logic_error("the crown layout lacks its single row of points");
    // All later characters move up by one, so CellIndex no longer holds for cells after this row.
    text.erase(at + kShortRow.size(), 1);
}

void MarkHashCells(std::string& text) {
    // Two empty cells mirrored across the middle column of the top layer.
    for (int row = 0; row < kSide; ++row)
        for (int col = 0; col < kMid; ++col) {
            // Stopping before the middle column keeps the two cells distinct; with nine columns,
            // column 1 pairs with column 7.
            const std::size_t a = CellIndex(0, row, col), b = CellIndex(0, row, kSide - 1 - col);
            if (text[a] == '.' && text[b] == '.') {
                text[a] = '#';
                text[b] = '#';
                return;
            }
        }
    throw std::logic_error("no empty pair for the \"#\" cells");
}

void MarkCommaCell(std::string& text, int layers) {
    for (int row = kSide - 1; row >= 0; --row)
        for (int col = kSide - 1; col >= 0; --col) {
            // The search runs backwards from the last cell of the last layer, so `layers` must be
            // the text's real layer count.
            const std::size_t at = CellIndex(layers - 1, row, col);
            if (text[at] == '.') {
                text[at] = ',';
                return;
            }
        }
    throw std::logic_error("no empty cell for the \",\" cell");
}

}  // namespace

LevelSets DesignedCatalogue::Texts() const {
    LevelSets sets;
    for (const auto& level : easy) sets.easy.push_back(level.text);
    for (const auto& level : hard) sets.hard.push_back(level.text);
    for (const auto& level : challenge) sets.challenge.push_back(level.text);
    return sets;
}

DesignedCatalogue DesignCatalogue() {
    Rng rng(kSeed);
    // One generator runs through all three planners, so an extra draw in PlanEasy also changes the
    // hard and challenge plans.
    Rng planRng = rng.Fork(1);
    const std::vector<Plan> easyPlans = PlanEasy(planRng);
    const std::vector<Plan> hardPlans = PlanHard(planRng);
    const std::vector<Slot> slots = PlanChallenge(easyPlans, hardPlans, planRng);

    Builder builder;
    for (std::string_view opening : kChallengeOpening) builder.Take(std::string(opening));
    DesignedCatalogue catalogue;

    auto buildSet = [&](const std::vector<Plan>& plans, int half, std::uint64_t setSeed,
                        const std::vector<int>& ownEntries, auto&& special) {
        Rng setRng(setSeed);
        KindDeck deck(setRng);
        std::optional<FormKind> previous;
        std::map<int, DesignedLevel> built;
        for (int i : ownEntries) {
            const Plan& plan = plans[i];
            // The seed depends only on the set and the entry, so an entry's candidate forms do not
            // depend on how many draws earlier entries took.
            const std::uint64_t entrySeed = Mix(setSeed, static_cast<std::uint64_t>(i));
            std::vector<FormKind> kinds = plan.gap ? GapKinds(setRng) : deck.Next(previous);
            int frozen = -1;
            // The hook runs after the kinds are drawn, so it can replace them or freeze a layer
            // without shifting the draws of later entries.
            special(i, kinds, frozen);
            BuiltLevel level = builder.Build(plan, half, kinds, entrySeed, frozen);
            previous = level.kind;
            // The map is keyed by entry, so walking it later gives entry order.
            built[i] = std::move(level.level);
        }
        return built;
    };

    auto none = [](int, std::vector<FormKind>&, int&) {};
    // Easy keeps to the 7 x 7 centre.
    auto easyBuilt = buildSet(easyPlans, 3, Mix(kSeed, 'E'), AllIndices(kEasy.entries),
                              [](int i, std::vector<FormKind>& kinds, int& frozen) {
                                  if (i != kShortRowEntry) return;
                                  // Crown has no fallback: if it cannot reach its tile count,
                                  // Build throws.
                                  kinds = {FormKind::Crown};
                                  frozen = 0;  // the row of points is the top layer
                              });
    for (auto& [i, level] : easyBuilt) {
        if (i == kShortRowEntry) DropShortRowCell(level.text);
        // Entries are appended in order and none is missing, so catalogue.easy[i] is entry i,
        // which the challenge set relies on when it copies by `from`.
        catalogue.easy.push_back(level);
    }
    auto hardBuilt = buildSet(hardPlans, 4, Mix(kSeed, 'H'), AllIndices(kHard.entries), none);
    for (auto& [i, level] : hardBuilt) {
        // The marks go in before the challenge set copies this layout, so both sets carry the same
        // "#" cells.
        if (i == kHashHardEntry) MarkHashCells(level.text);
        catalogue.hard.push_back(level);
    }

    // Sized for all slots so that a slot number is also a plan index; the entries of borrowed
    // slots stay at their defaults and are not built.
    std::vector<Plan> ownPlans(slots.size());
    std::vector<int> ownSlots;
    for (std::size_t s = 0; s < slots.size(); ++s)
        if (slots[s].source == Source::Own) {
            ownPlans[s] = slots[s].plan;
            ownSlots.push_back(static_cast<int>(s));
        }
    auto ownBuilt = buildSet(ownPlans, 4, Mix(kSeed, 'C'), ownSlots, none);
    // Borrowed layouts are copied from the finished easy and hard lists, so this loop has to come
    // after both are filled.
    for (std::size_t s = 0; s < slots.size(); ++s) {
        const Slot& slot = slots[s];
        switch (slot.source) {
            case Source::Opening:
                catalogue.challenge.push_back({std::string(kChallengeOpening[slot.from]),
                                               "quoted opening " + std::to_string(slot.from)});
                break;
            case Source::Easy:
                catalogue.challenge.push_back(
                    {catalogue.easy[slot.from].text, "easy " + std::to_string(slot.from)});
                break;
            case Source::Hard:
                catalogue.challenge.push_back(
                    {catalogue.hard[slot.from].text, "hard " + std::to_string(slot.from)});
                break;
            case Source::Own: {
                DesignedLevel level = ownBuilt.at(static_cast<int>(s));
                if (static_cast<int>(s) == kCommaChallengeEntry)
                    MarkCommaCell(level.text, slot.plan.layers);
                catalogue.challenge.push_back(std::move(level));
                break;
            }
        }
    }
    return catalogue;
}

}  // namespace levelgen

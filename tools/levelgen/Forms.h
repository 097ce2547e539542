// The forms the designer builds a level from. Each builder draws its own variant (proportions,
// hollowness, details) from the stream it is given, fills exactly `layers` layers and stays in
// the square of the context; most forms are mirror-symmetric left to right.
#pragma once

#include <string>
#include <string_view>

#include "FormTools.h"

namespace levelgen {

enum class FormKind {
    Dome,
    Pyramid,
    Tower,
    Ring,
    Bridge,
    Heart,
    Star,
    Cross,
    Flower,
    Animal,
    Vessel,
    Letter,
    Numeral,
    Canopy,    // trees, mushrooms, umbrellas: a wide top on a narrow stem
    Building,  // houses, temples, pagodas, castles, gates
    Figure,    // stacked bodies of revolution: snowman, hourglass, chess pieces, bells
    GapGlyph,  // glyphs with an empty layer across them
    Lifted,    // a form whose top part floats one empty layer above the rest
    Crown,     // upright crown whose top layer is the points X.X.X.X
};

// The kinds a level without an empty layer is drawn from, in the order a set cycles them.
inline constexpr FormKind kBoardKinds[] = {
    FormKind::Dome,    FormKind::Pyramid, FormKind::Tower,    FormKind::Ring,
    FormKind::Bridge,  FormKind::Heart,   FormKind::Star,     FormKind::Cross,
    FormKind::Flower,  FormKind::Animal,  FormKind::Vessel,   FormKind::Letter,
    FormKind::Numeral, FormKind::Canopy,  FormKind::Building, FormKind::Figure,
};

struct Form {
    Volume volume;
    std::string name;  // what it shows, for the designer's report
};

Form BuildForm(FormKind kind, const FormContext& context, Rng& rng);
std::string_view KindName(FormKind kind);

}  // namespace levelgen

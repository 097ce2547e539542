// Gallery: the contact sheet. Faces come in triples (normal, selected, hinted) and again in a
// strip at phone size (~56 px) to judge legibility; sprites are fitted into boxes over a
// checkerboard so their alpha shows, each labelled with path and pixel size.
#include "Gallery.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "Catalog.h"
#include "Paint.h"

namespace assetgen {

namespace {

// Reads back the PNGs named by AllImages and draws them, with labels, onto one tall sheet.
// WriteGallery loads the files on several threads, sorts the results into sections by image group,
// adds up the section heights to size the sheet, then draws the sections from top to bottom.
// SectionHeight and the two section painters share the cell constants and must agree on spacing,
// or sections would overlap or run off the sheet. A file that fails to load keeps its cell, drawn
// as a crossed red box, and makes the result false.
constexpr int kSheetWidth = 2000;
constexpr int kMargin = 28;
constexpr int kThumb = 96;       // face thumbnail edge in the triples
constexpr int kPhoneThumb = 56;  // face edge as a cube face on a phone
constexpr int kSpriteBox = 300;
constexpr int kLabelHeight = 24;

// Cairo reports a failed read through the status of a non-null error surface, so the status is
// tested and turned into null, which callers can check.
SurfacePtr LoadPng(const std::string& path) {
    SurfacePtr s(cairo_image_surface_create_from_png(path.c_str()));
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    return s;
}

void DrawFitted(cairo_t* cr, cairo_surface_t* img, double x, double y, double boxW, double boxH) {
    const double w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
    // The smaller ratio keeps the whole image inside the box at its own proportions. A 540 x 960
    // image in a 300 x 300 box gets 0.3125, so it is drawn 168.75 x 300 and starts 65.625 in from
    // the left.
    const double k = std::min(boxW / w, boxH / h);
    cairo_save(cr);
    cairo_translate(cr, x + (boxW - w * k) / 2, y + (boxH - h * k) / 2);
    cairo_scale(cr, k, k);
    cairo_set_source_surface(cr, img, 0, 0);
    // The filter belongs to the source pattern, so it has to be set after the surface becomes the
    // source.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

void Missing(cairo_t* cr, double x, double y, double w, double h) {
    cairo_rectangle(cr, x, y, w, h);
    SetSource(cr, Hex(0xD0202A));
    cairo_fill(cr);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + w, y + h);
    cairo_move_to(cr, x + w, y);
    cairo_line_to(cr, x, y + h);
    SetSource(cr, Hex(0xFFFFFF));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void Label(cairo_t* cr, const std::string& text, double cx, double cy, double maxW, Rgb colour,
           double size = 15) {
    TextPathFitted(cr, text, Font{kSansCjk, false, size}, cx, cy, maxW, size * 1.4);
    SetSource(cr, colour);
    cairo_fill(cr);
}

void Heading(cairo_t* cr, const std::string& text, double y) {
    TextPathFitted(cr, text, Font{kSansCjk, true, 30}, kSheetWidth / 2.0, y, kSheetWidth - 80, 44);
    SetSource(cr, Hex(0xF3E7C9));
    cairo_fill(cr);
}

void Checker(cairo_t* cr, double x, double y, double w, double h) {
    // The save and restore pair keeps the clip local; without it, later drawing on the sheet would
    // be cut to this rectangle.
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    SetSource(cr, Hex(0x8A8F99));
    cairo_paint(cr);
    SetSource(cr, Hex(0x6E737D));
    // Odd rows start one square in, which staggers the pattern. Squares may overhang the right and
    // bottom edges, where the clip trims them.
    for (int j = 0; j * 16 < h; ++j)
        for (int i = (j & 1); i * 16 < w; i += 2)
            cairo_rectangle(cr, x + i * 16, y + j * 16, 16, 16);
    cairo_fill(cr);
    cairo_restore(cr);
}

// One catalogue entry with its decoded pictures. Asset is set even when the file cannot be read,
// because sorting and labelling need it.
struct Loaded {
    const ImageAsset* Asset;
    SurfacePtr Image;             // null when missing or not decodable
    SurfacePtr Selected, Hinted;  // faces only
};

// Items point into WriteGallery's loaded vector, which must outlive the section and never be
// resized. Faces picks both the height formula and the painter.
struct Section {
    std::string Title;
    std::vector<Loaded*> Items;
    bool Faces;
};

// Integer division drops partial columns, then the cell width shares out the space that is left. A
// triple is 300 wide, so 1944 usable pixels give 6 face columns of 324; sprites also get 6
// columns, and the phone strip gets 31.
constexpr int kTripleW = 3 * kThumb + 2 * 6;
constexpr int kFaceCols = (kSheetWidth - 2 * kMargin) / (kTripleW + 24);
constexpr int kFaceCellW = (kSheetWidth - 2 * kMargin) / kFaceCols;
constexpr int kFaceCellH = kThumb + kLabelHeight + 14;
constexpr int kSpriteCols = (kSheetWidth - 2 * kMargin) / (kSpriteBox + 20);
constexpr int kSpriteCellW = (kSheetWidth - 2 * kMargin) / kSpriteCols;
constexpr int kSpriteCellH = kSpriteBox + 2 * kLabelHeight + 16;
constexpr int kPhoneCols = (kSheetWidth - 2 * kMargin) / (kPhoneThumb + 6);

// Rows are rounded up so that a part-filled last row still gets its space. For 34 faces that is 6
// triple rows and 2 phone rows: 60 + 804 + 30 + 124 + 20 = 1038. Any spacing changed here has to
// change in the matching painter too.
int SectionHeight(const Section& s) {
    const int n = static_cast<int>(s.Items.size());
    if (s.Faces) {
        const int rows = (n + kFaceCols - 1) / kFaceCols;
        const int phoneRows = (n + kPhoneCols - 1) / kPhoneCols;
        return 60 + rows * kFaceCellH + 30 + phoneRows * (kPhoneThumb + 6) + 20;
    }
    const int rows = (n + kSpriteCols - 1) / kSpriteCols;
    return 60 + rows * kSpriteCellH + 20;
}

void DrawFaceSection(cairo_t* cr, const Section& s, double top) {
    Heading(cr, s.Title + "   (normal · selected · hinted)", top + 28);
    double y = top + 60;
    for (size_t i = 0; i < s.Items.size(); ++i) {
        const Loaded& it = *s.Items[i];
        const double x = kMargin + static_cast<double>(i % kFaceCols) * kFaceCellW +
                         (kFaceCellW - kTripleW) / 2.0;
        const double cy = y + static_cast<double>(i / kFaceCols) * kFaceCellH;
        if (it.Image) {
            cairo_surface_t* three[3] = {it.Image.get(), it.Selected.get(), it.Hinted.get()};
            for (int k = 0; k < 3; ++k)
                DrawFitted(cr, three[k], x + k * (kThumb + 6), cy, kThumb, kThumb);
        } else {
            Missing(cr, x, cy, kTripleW, kThumb);
        }
        // With no slash in the path, rfind gives npos, and adding 1 wraps to 0, so the whole path
        // becomes the label.
        const std::string name = it.Asset->Path.substr(it.Asset->Path.rfind('/') + 1);
        Label(cr, name, x + kTripleW / 2.0, cy + kThumb + kLabelHeight / 2.0 + 2, kTripleW,
              Hex(0xE8DDC2));
    }
    // The phone strip starts below the triples, using the same row count and 30 pixel gap that
    // SectionHeight allowed for.
    const int rows = (static_cast<int>(s.Items.size()) + kFaceCols - 1) / kFaceCols;
    y += rows * kFaceCellH + 30;
    for (size_t i = 0; i < s.Items.size(); ++i) {
        const double x = kMargin + static_cast<double>(i % kPhoneCols) * (kPhoneThumb + 6);
        const double py = y + static_cast<double>(i / kPhoneCols) * (kPhoneThumb + 6);
        if (s.Items[i]->Image)
            DrawFitted(cr, s.Items[i]->Image.get(), x, py, kPhoneThumb, kPhoneThumb);
        else
            Missing(cr, x, py, kPhoneThumb, kPhoneThumb);
    }
}

void DrawSpriteSection(cairo_t* cr, const Section& s, double top) {
    Heading(cr, s.Title, top + 28);
    const double y = top + 60;
    for (size_t i = 0; i < s.Items.size(); ++i) {
        const Loaded& it = *s.Items[i];
        const double x = kMargin + static_cast<double>(i % kSpriteCols) * kSpriteCellW +
                         (kSpriteCellW - kSpriteBox) / 2.0;
        const double cy = y + static_cast<double>(i / kSpriteCols) * kSpriteCellH;
        if (it.Image) {
            const double w = cairo_image_surface_get_width(it.Image.get());
            const double h = cairo_image_surface_get_height(it.Image.get());
            // Repeats DrawFitted's scale and centring so that the checkerboard covers just the
            // picture's area, not the whole box.
            const double k = std::min(kSpriteBox / w, kSpriteBox / h);
            Checker(cr, x + (kSpriteBox - w * k) / 2, cy + (kSpriteBox - h * k) / 2, w * k, h * k);
            DrawFitted(cr, it.Image.get(), x, cy, kSpriteBox, kSpriteBox);
        } else {
            Missing(cr, x, cy, kSpriteBox, kSpriteBox);
        }
        Label(cr, it.Asset->Path, x + kSpriteBox / 2.0, cy + kSpriteBox + kLabelHeight / 2.0 + 4,
              kSpriteCellW - 8, Hex(0xE8DDC2));
        const std::string size =
            it.Image ? std::to_string(cairo_image_surface_get_width(it.Image.get())) + " × " +
                           std::to_string(cairo_image_surface_get_height(it.Image.get()))
                     : std::string("missing");
        Label(cr, size, x + kSpriteBox / 2.0, cy + kSpriteBox + kLabelHeight * 1.5 + 4,
              kSpriteCellW - 8, Hex(0xA99F88), 13);
    }
}

}  // namespace

bool WriteGallery(const std::string& outPng, const std::string& assetDir) {
    // Both vectors keep their size from here on: the entries in loaded point into images, and the
    // sections point into loaded.
    const std::vector<ImageAsset> images = AllImages();
    // Decoding dominates the sheet's cost and every file is independent: load in parallel.
    std::vector<Loaded> loaded(images.size());
    std::atomic<size_t> next{0};
    std::atomic<bool> complete{true};
    auto worker = [&] {
        // The atomic increment hands each index to one worker, so no two threads write the same
        // Loaded and no lock is needed. A worker ends when its index passes the last image.
        for (size_t i = next++; i < images.size(); i = next++) {
            const ImageAsset& a = images[i];
            const std::string path = assetDir + "/" + a.Path + ".png";
            Loaded& l = loaded[i];
            l.Asset = &a;
            l.Image = LoadPng(path);
            if (!l.Image) {
                std::fprintf(stderr, "assetgen: gallery cannot read %s; run the generator first\n",
                             path.c_str());
                complete = false;
                continue;
            }
            // These groups must be the ones sorted into sections marked as faces below, since
            // DrawFaceSection uses Selected and Hinted whenever Image is present. The blank is
            // shown once, among the backgrounds, and needs neither.
            if (a.Group == ImageGroup::MahjongFace || a.Group == ImageGroup::PlantFace ||
                a.Group == ImageGroup::OracleFace) {
                l.Selected = ApplyLook(l.Image.get(), kSelectedLook);
                l.Hinted = ApplyLook(l.Image.get(), kHintedLook);
            }
        }
    };
    // hardware_concurrency may return 0 when the count is unknown; the lower bound still leaves
    // one worker.
    const unsigned threads = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
    // All workers must finish before loaded and complete are read.
    for (std::thread& t : pool) t.join();

    std::vector<Section> sections = {{"Mahjong faces", {}, true},
                                     {"Plant faces", {}, true},
                                     {"Oracle faces", {}, true},
                                     {"Sprites", {}, false},
                                     {"Backgrounds and blank", {}, false}};
    // Walking loaded in index order keeps the catalogue's order within each section, whichever
    // thread finished first.
    for (Loaded& l : loaded) {
        switch (l.Asset->Group) {
            case ImageGroup::MahjongFace:
                sections[0].Items.push_back(&l);
                break;
            case ImageGroup::PlantFace:
                sections[1].Items.push_back(&l);
                break;
            case ImageGroup::OracleFace:
                sections[2].Items.push_back(&l);
                break;
            case ImageGroup::Sprite:
                sections[3].Items.push_back(&l);
                break;
            case ImageGroup::Background:
            case ImageGroup::Blank:
                sections[4].Items.push_back(&l);
                break;
        }
    }

    // The first 90 pixels hold the title, centred at 45. Drawing starts from the same 90 and
    // advances by the same SectionHeight, so the last section ends at the sheet's bottom edge.
    int height = 90;
    for (const Section& s : sections) height += SectionHeight(s);
    SurfacePtr sheet = NewSurface(kSheetWidth, height);
    ContextPtr cr = NewContext(sheet.get());
    SetSource(cr.get(), Hex(0x26221E));
    cairo_paint(cr.get());
    TextPathCentred(cr.get(), "Tessera assets", Font{kSansCjk, true, 40}, kSheetWidth / 2.0, 45);
    SetSource(cr.get(), Hex(0xF2C25B));
    cairo_fill(cr.get());
    double top = 90;
    for (const Section& s : sections) {
        if (s.Faces)
            DrawFaceSection(cr.get(), s, top);
        else
            DrawSpriteSection(cr.get(), s, top);
        top += SectionHeight(s);
    }
    // WritePng comes first so that the sheet is written even when images are missing; with
    // complete in front, the short circuit would skip it.
    return WritePng(sheet.get(), outPng) && complete;
}

}  // namespace assetgen

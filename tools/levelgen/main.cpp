// tessera_levelgen: designs the three shipped level sets, or checks existing level files.
//
//   tessera_levelgen OUTDIR [--list]   writes OUTDIR/easy.txt, hard.txt, challenge.txt
//   tessera_levelgen --check DIR       checks DIR/easy.txt, hard.txt, challenge.txt
//
// A level file holds one layout per line, entry i on line i + 1, every line ended by "\n".
// Generation is deterministic: running it again gives the same bytes. It checks its own output
// and writes nothing if a fact fails. Exit status: 0 on success, 1 on a failed fact or an
// unreadable or unwritable file, 2 on bad usage.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Catalogue.h"
#include "CatalogueFacts.h"
#include "Checks.h"

namespace {

using levelgen::LevelSets;

// The file names follow the set names of the facts.
std::string_view SetName(int set) {
    return set == 0   ? levelgen::kEasy.name
           : set == 1 ? levelgen::kHard.name
                      : levelgen::kChallenge.name;
}

std::filesystem::path SetFile(const std::filesystem::path& dir, std::string_view set) {
    return dir / (std::string(set) + ".txt");
}

// Reads one level file; format problems (a missing final newline, a blank line, a carriage
// return) are added to `failures`.
bool ReadSet(const std::filesystem::path& path, std::vector<std::string>& layouts,
             std::vector<std::string>& failures) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        failures.push_back(path.string() + ": cannot be opened");
        return false;
    }
    const std::string content((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    if (!content.empty() && content.back() != '\n')
        failures.push_back(path.string() + ": last line is not ended by a newline");
    std::size_t start = 0;
    int line = 1;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        std::string text = content.substr(start, end - start);
        if (text.empty())
            failures.push_back(path.string() + ": line " + std::to_string(line) + " is blank");
        if (text.find('\r') != std::string::npos)
            failures.push_back(path.string() + ": line " + std::to_string(line) +
                               " holds a carriage return");
        if (!text.empty()) layouts.push_back(std::move(text));
        start = end + 1;
        ++line;
    }
    return true;
}

bool WriteSet(const std::filesystem::path& path, const std::vector<std::string>& layouts) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const std::string& text : layouts) out << text << '\n';
    out.close();
    if (!out) {
        std::fprintf(stderr, "levelgen: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

int PrintFailures(const std::vector<std::string>& failures) {
    for (const std::string& failure : failures) std::printf("FAIL %s\n", failure.c_str());
    if (!failures.empty()) std::printf("%zu failed\n", failures.size());
    return failures.empty() ? 0 : 1;
}

int Check(const std::filesystem::path& dir) {
    LevelSets sets;
    std::vector<std::string> failures;
    ReadSet(SetFile(dir, SetName(0)), sets.easy, failures);
    ReadSet(SetFile(dir, SetName(1)), sets.hard, failures);
    ReadSet(SetFile(dir, SetName(2)), sets.challenge, failures);
    const std::vector<std::string> facts = levelgen::CheckLevelSets(sets);
    failures.insert(failures.end(), facts.begin(), facts.end());
    if (failures.empty())
        std::printf("%zu easy, %zu hard and %zu challenge layouts: every fact holds\n",
                    sets.easy.size(), sets.hard.size(), sets.challenge.size());
    return PrintFailures(failures);
}

void PrintSummary(std::string_view set, const std::vector<levelgen::DesignedLevel>& levels,
                  bool list) {
    std::map<std::string, int> forms;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const std::string& form = levels[i].form;
        // "rounded letter A" and "letter B" both count as letters.
        std::string family = form.substr(0, form.find(','));
        ++forms[family];
        if (list) std::printf("%-9s %3zu  %s\n", std::string(set).c_str(), i, form.c_str());
    }
    std::printf("%s: %zu layouts, %zu different forms\n", std::string(set).c_str(), levels.size(),
                forms.size());
}

int Generate(const std::filesystem::path& dir, bool list) {
    const levelgen::DesignedCatalogue catalogue = levelgen::DesignCatalogue();
    const LevelSets sets = catalogue.Texts();
    if (PrintFailures(levelgen::CheckLevelSets(sets)) != 0) {
        std::fprintf(stderr, "levelgen: the designed sets fail their facts; nothing written\n");
        return 1;
    }
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (!WriteSet(SetFile(dir, SetName(0)), sets.easy) ||
        !WriteSet(SetFile(dir, SetName(1)), sets.hard) ||
        !WriteSet(SetFile(dir, SetName(2)), sets.challenge))
        return 1;
    PrintSummary(SetName(0), catalogue.easy, list);
    PrintSummary(SetName(1), catalogue.hard, list);
    PrintSummary(SetName(2), catalogue.challenge, list);
    return 0;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: tessera_levelgen OUTDIR [--list]\n"
                 "       tessera_levelgen --check DIR\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 2 && args[0] == "--check") return Check(args[1]);
        if (args.size() == 1 && args[0].rfind("--", 0) != 0) return Generate(args[0], false);
        if (args.size() == 2 && args[1] == "--list") return Generate(args[0], true);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "levelgen: %s\n", e.what());
        return 1;
    }
    return Usage();
}

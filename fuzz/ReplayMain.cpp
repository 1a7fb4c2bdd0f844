// Stand-in for the libFuzzer driver in the gcc build: runs the target over every file of the
// given folders, then over a bounded number of seeded mutations of those files, so CI covers the
// same entry point with a fixed, repeatable amount of work.
//
//   fuzz_<name> [--mutations N] [--seed S] DIR_OR_FILE...

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));

namespace {

using Bytes = std::vector<uint8_t>;

constexpr size_t MAX_MUTATED_SIZE = 64 * 1024;

Bytes ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    return Bytes(s.begin(), s.end());
}

void Run(const Bytes& input) {
    // A copy of exactly the input's size, so a read past the end is caught by a sanitizer build.
    std::vector<uint8_t> exact(input);
    LLVMFuzzerTestOneInput(exact.empty() ? nullptr : exact.data(), exact.size());
}

// Bytes that turn valid text into near-valid text for every format under test.
const char INTERESTING[] = "0123456789-+.,:;[]{}\"\\ \n\r\t#eE";

Bytes Mutate(const std::vector<Bytes>& corpus, std::mt19937& rng) {
    auto pick = [&](size_t n) { return n == 0 ? size_t(0) : size_t(rng() % n); };
    Bytes out = corpus[pick(corpus.size())];
    int steps = 1 + int(pick(4));
    for (int i = 0; i < steps; ++i) {
        size_t at = pick(out.size() + 1);
        switch (rng() % 7) {
            case 0:  // flip a bit
                if (!out.empty()) out[pick(out.size())] ^= uint8_t(1u << (rng() % 8));
                break;
            case 1:  // insert a format character
                out.insert(out.begin() + at, uint8_t(INTERESTING[pick(sizeof INTERESTING - 1)]));
                break;
            case 2:  // delete a run
                if (!out.empty()) {
                    size_t from = pick(out.size());
                    size_t len = std::min(out.size() - from, 1 + pick(8));
                    out.erase(out.begin() + from, out.begin() + from + len);
                }
                break;
            case 3:  // replace a byte with an arbitrary one
                if (!out.empty()) out[pick(out.size())] = uint8_t(rng());
                break;
            case 4: {  // splice in a piece of another input
                const Bytes& other = corpus[pick(corpus.size())];
                if (other.empty()) break;
                size_t from = pick(other.size());
                size_t len = std::min(other.size() - from, 1 + pick(32));
                out.insert(out.begin() + at, other.begin() + from, other.begin() + from + len);
                break;
            }
            case 5: {  // replace a digit run with an extreme number
                static const char* NUMBERS[] = {"0",           "-1",         "2147483647",
                                                "-2147483648", "4294967296", "99999999999999999999",
                                                "1e308",       "0.5",        "-0"};
                std::string n = NUMBERS[pick(std::size(NUMBERS))];
                out.insert(out.begin() + at, n.begin(), n.end());
                break;
            }
            case 6:  // truncate
                out.resize(at);
                break;
        }
    }
    if (out.size() > MAX_MUTATED_SIZE) out.resize(MAX_MUTATED_SIZE);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    long mutations = 0;
    unsigned seed = 1;
    std::vector<std::filesystem::path> paths;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--mutations" && i + 1 < argc)
            mutations = std::strtol(argv[++i], nullptr, 10);
        else if (arg == "--seed" && i + 1 < argc)
            seed = unsigned(std::strtoul(argv[++i], nullptr, 10));
        else
            paths.emplace_back(arg);
    }

    std::vector<std::filesystem::path> files;
    for (const auto& p : paths) {
        if (std::filesystem::is_directory(p)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(p))
                if (entry.is_regular_file()) files.push_back(entry.path());
        } else {
            files.push_back(p);
        }
    }
    std::sort(files.begin(), files.end());  // directory order is not stable across machines

    std::vector<Bytes> corpus;
    corpus.push_back({});
    for (const auto& f : files) corpus.push_back(ReadFile(f));
    for (const auto& input : corpus) Run(input);

    std::mt19937 rng(seed);
    for (long i = 0; i < mutations; ++i) Run(Mutate(corpus, rng));

    std::printf("%zu files, %ld mutations: no crash\n", files.size(), mutations);
    return 0;
}

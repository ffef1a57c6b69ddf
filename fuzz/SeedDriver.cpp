// Runs a fuzz target's entry point over its seed corpus, for builds without libFuzzer: every
// seed whole and every seed cut short at each length, so CTest proves in a moment that each
// target still builds, that its own promises hold on the seeds, and that none of them crashes.
//   <target> <seed file or folder>...
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

// Prefixes of longer seeds are taken at steps, so a large listing stays quick.
constexpr size_t kEveryPrefixUpTo = 4096;
constexpr size_t kPrefixesOfLongerSeeds = 4096;

std::vector<uint8_t> contentOf(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void run(const std::vector<uint8_t>& bytes, size_t length)
{
    // A copy of just that length, so reading past the end is seen by the sanitizers.
    std::vector<uint8_t> input(bytes.begin(), bytes.begin() + std::ptrdiff_t(length));
    LLVMFuzzerTestOneInput(input.data(), input.size());
}

} // namespace

int main(int argc, char** argv)
{
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    std::vector<std::filesystem::path> seeds;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path given(argv[i]);
        if (std::filesystem::is_directory(given)) {
            for (const auto& entry : std::filesystem::directory_iterator(given))
                if (entry.is_regular_file())
                    seeds.push_back(entry.path());
        } else if (std::filesystem::is_regular_file(given)) {
            seeds.push_back(given);
        }
    }
    std::sort(seeds.begin(), seeds.end());
    if (seeds.empty()) {
        std::fprintf(stderr, "no seeds found: every fuzz target keeps some in fuzz/seeds/<target>/\n");
        return 1;
    }
    size_t runs = 0;
    for (const std::filesystem::path& seed : seeds) {
        std::fprintf(stderr, "seed %s\n", seed.c_str());
        const std::vector<uint8_t> bytes = contentOf(seed);
        run(bytes, bytes.size());
        ++runs;
        const size_t step = bytes.size() <= kEveryPrefixUpTo ? 1 : bytes.size() / kPrefixesOfLongerSeeds + 1;
        for (size_t length = 0; length < bytes.size(); length += step) {
            run(bytes, length);
            ++runs;
        }
    }
    std::fprintf(stderr, "%zu seeds, %zu runs, no finding\n", seeds.size(), runs);
    return 0;
}

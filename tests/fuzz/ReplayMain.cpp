// A fuzz target's entry run on every file of the folders it is given, once each and in name order,
// as libFuzzer replays an input: in the builds without libFuzzer this is how the suite keeps the
// inputs that fuzz runs found (tests/fuzz/findings/TARGET) failing no more. A fault ends the program
// (a crash, or a sanitizer's report); a folder that is not there holds no input.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i)
    {
        std::error_code missing;
        for (const fs::directory_entry& entry : fs::directory_iterator(argv[i], missing))
            if (entry.is_regular_file())
                inputs.push_back(entry.path());
    }
    std::sort(inputs.begin(), inputs.end());
    for (const fs::path& input : inputs)
    {
        std::cout << "replaying " << input.string() << std::endl;
        std::ifstream file(input, std::ios::binary);
        if (!file)
        {
            std::cerr << "cannot read " << input.string() << std::endl;
            return 1;
        }
        std::ostringstream read;
        read << file.rdbuf(); // an empty input sets `read`'s failbit, and is replayed all the same
        const std::string bytes = read.str();
        // A buffer of the input's own size, so that a read past its end is one past the allocation.
        const std::unique_ptr<std::uint8_t[]> data(new std::uint8_t[bytes.size()]);
        std::copy(bytes.begin(), bytes.end(), data.get());
        LLVMFuzzerTestOneInput(data.get(), bytes.size());
    }
    std::cout << inputs.size() << " inputs replayed" << std::endl;
    return 0;
}

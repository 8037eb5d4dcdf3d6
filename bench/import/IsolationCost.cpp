// What running reading, transfer and meshing in the worker process costs an import: a fresh process
// that reads a file and writes its STL through the exchange library (the worker does the work),
// against a fresh process that does the same work itself with OpenCASCADE (isolation_inprocess).
// Both start cold, as an import from cadhost does; paired runs, the order alternating, medians.
//
//   isolation_cost [--repeat N] [FILE ...]      (default: the IGES and STEP sample files)
//   isolation_cost --library FILE OUT.stl       (one side of a pair)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "exchange/QVLIGES2.h"
#include "exchange/QVLSTEP2.h"
#include "exchange/QVLSTL2.h"
#include "framework/TextEncoding.h"

extern char** environ;

namespace
{
using Clock = std::chrono::steady_clock;

bool IsIges(const std::string& path)
{
    std::string extension = path.substr(path.find_last_of('.') + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
    return extension == "igs" || extension == "iges";
}

// The library's side: read, then write every shape read as one STL file, as the mesh import does.
int ThroughTheLibrary(const std::string& path, const std::string& stl)
{
    Handle(TopTools_HSequenceOfShape) shapes = new TopTools_HSequenceOfShape();
    const CString file(framework::FromUtf8(path).c_str());
    const int read = IsIges(path) ? QVLIGES2::Read(file, shapes, 1) : QVLSTEP2::Read(file, shapes, 1);
    if (read != 1)
        return 1;
    return QVLSTL2::Write(CString(framework::FromUtf8(stl).c_str()), shapes, 1) == 1 ? 0 : 1;
}

// Milliseconds from starting the program to its end; negative when it failed.
double Run(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const auto start = Clock::now();
    pid_t pid = 0;
    if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1.0;
    int status = 0;
    ::waitpid(pid, &status, 0);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1.0;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::string Beside(const std::string& self, const char* program)
{
    return (std::filesystem::path(self).parent_path() / program).string();
}
} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--library") == 0)
        return ThroughTheLibrary(argv[2], argv[3]);

    int repeat = 9;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--repeat") == 0 && i + 1 < argc)
            repeat = std::max(1, std::atoi(argv[++i]));
        else
            files.push_back(argv[i]);
    }
    if (files.empty())
        files = {
            "/usr/share/opencascade/data/iges/bearing.iges", "/usr/share/opencascade/data/iges/hammer.iges",
            "/usr/share/opencascade/data/step/screw.step", "/usr/share/opencascade/data/step/linkrods.step"};
    char self[4096];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    const std::string program(self, length > 0 ? static_cast<std::size_t>(length) : 0);
    const std::string stl =
        (std::filesystem::temp_directory_path() / ("isolation-cost-" + std::to_string(::getpid()) + ".stl"))
            .string();

    std::printf("read, transfer, mesh and STL in a fresh process; medians of %d pairs\n", repeat);
    std::printf("%-16s %10s %12s %8s %6s\n", "file", "worker ms", "in-proc ms", "cost ms", "cost");
    double oursTotal = 0.0, theirsTotal = 0.0;
    int status = 0;
    for (const std::string& file : files)
    {
        const std::vector<std::string> ours{program, "--library", file, stl};
        const std::vector<std::string> theirs{Beside(program, "isolation_inprocess"), file, stl};
        std::vector<double> oursMs, theirsMs;
        for (int run = 0; run < repeat; ++run)
        {
            // Alternate the order, so neither side always finds the file in a warmer cache.
            if (run % 2 == 0)
            {
                oursMs.push_back(Run(ours));
                theirsMs.push_back(Run(theirs));
            }
            else
            {
                theirsMs.push_back(Run(theirs));
                oursMs.push_back(Run(ours));
            }
        }
        if (*std::min_element(oursMs.begin(), oursMs.end()) < 0 ||
            *std::min_element(theirsMs.begin(), theirsMs.end()) < 0)
        {
            std::printf("%-16s failed\n", std::filesystem::path(file).filename().c_str());
            status = 1;
            continue;
        }
        const double o = Median(oursMs), t = Median(theirsMs);
        oursTotal += o;
        theirsTotal += t;
        std::printf("%-16s %10.1f %12.1f %8.1f %5.0f%%\n", std::filesystem::path(file).filename().c_str(), o,
                    t, o - t, 100 * (o / t - 1));
    }
    std::printf("all files: worker %.1f ms, in process %.1f ms, isolation costs %.1f ms (%.0f%%)\n",
                oursTotal, theirsTotal, oursTotal - theirsTotal, 100 * (oursTotal / theirsTotal - 1));
    std::filesystem::remove(stl);
    return status;
}

// Console output of the benchmarks, followed by the time of each of our cases per the
// time of the yardstick's case of the same arguments.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // ours and theirs name the two benchmark functions; what says what the ratio is.
    RatioReporter(std::string ours, std::string theirs, std::string what)
        : ours_(std::move(ours)), theirs_(std::move(theirs)), what_(std::move(what))
    {
    }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs)
            if (r.run_type == Run::RT_Iteration)
                times_[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const auto &[name, t] : times_) {
            if (name.rfind(ours_, 0) != 0)
                continue;
            const std::string args = name.substr(ours_.size());
            auto y = times_.find(theirs_ + args);
            if (y != times_.end())
                std::printf("%s: %s = %.2f\n", args.c_str(), what_.c_str(), t / y->second);
        }
    }

private:
    std::string ours_, theirs_, what_;
    std::map<std::string, double> times_;
};

// Console output of the benchmarks, followed by the time of each of our cases divided by the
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
        : pairs_{{std::move(ours), std::move(theirs), std::move(what)}}
    {
    }
    // Several pairs, each reported as the one above.
    struct Pair {
        std::string ours, theirs, what;
    };
    explicit RatioReporter(std::vector<Pair> pairs) : pairs_(std::move(pairs)) {}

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
        for (const Pair &p : pairs_)
            for (const auto &[name, t] : times_) {
                if (name.rfind(p.ours, 0) != 0)
                    continue;
                const std::string args = name.substr(p.ours.size());
                // Only the case of these arguments: not another case whose name begins alike.
                if (!args.empty() && args[0] != '/')
                    continue;
                auto y = times_.find(p.theirs + args);
                if (y != times_.end())
                    std::printf("%s: %s = %.2f\n", args.c_str(), p.what.c_str(), t / y->second);
            }
    }

private:
    std::vector<Pair> pairs_;
    std::map<std::string, double> times_;
};

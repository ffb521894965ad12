// The main of the benchmarks that report no ratio of their own.
#include "bench/BenchMain.h"

int main(int argc, char **argv)
{
    return BenchMain(argc, argv);
}

// The program's entry point: creates the main window and runs the message loop until it
// closes; the design file named on the command line is opened when the window shows.
#include "editor/Unit1.h"
#include "platform/Params.h"

#ifdef VARDEL_LSAN_SUPPRESSIONS
// Read by LeakSanitizer before LSAN_OPTIONS, which can still add to it.
extern "C" const char *__lsan_default_options()
{
    return "suppressions=" VARDEL_LSAN_SUPPRESSIONS;
}
#endif

int main(int argc, char **argv)
{
    InitProcess(argc, argv);
    Application.Title = "Vardel";
    Application.CreateForm<TForm1>();
    return Application.Run();
}

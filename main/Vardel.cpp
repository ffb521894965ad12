// The program's entry point: creates the main window and runs the message loop until it
// closes; the design file named on the command line is opened when the window shows.
#include "editor/Unit1.h"
#include "platform/Params.h"

int main(int argc, char **argv)
{
    InitProcess(argc, argv);
    Application.Title = "Vardel";
    Application.CreateForm<TForm1>();
    return Application.Run();
}

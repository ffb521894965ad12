// The printer: one global object with a canvas in printer pixels, origin at the lower left
// of the printable area, y upwards; the current form's printable area and the resolution;
// the printer set-up and print dialogs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Controls.h"
#include "platform/Graphics.h"
#include "platform/SysUtils.h"

class QPrinter;
class QWidget;

VARDEL_EXCEPTION_KIND(EPrinter, Exception) // the printer refused a job

// The current paper form, in whole millimetres: the paper's size and the limits of its
// printable area measured from the paper's left and bottom edges.
struct THcInfo {
    std::string Name;
    int32_t cx = 0;          // paper width
    int32_t cy = 0;          // paper height
    int32_t xLeftClip = 0;   // printable area, left limit
    int32_t yBottomClip = 0; // printable area, bottom limit
    int32_t xRightClip = 0;  // printable area, right limit
    int32_t yTopClip = 0;    // printable area, top limit
};

class TPrinter {
public:
    TPrinter();
    ~TPrinter();
    TPrinter(const TPrinter &) = delete;
    TPrinter &operator=(const TPrinter &) = delete;

    // The page being printed, in printer pixels; valid between BeginDoc and EndDoc.
    TCanvas &Canvas();
    // Starts a document (raises EPrinter when the printer refuses) and ends it.
    void BeginDoc();
    void EndDoc();
    bool Printing() const;

    // The current form; its printable area is the canvas.
    THcInfo CurrentForm() const;
    // Pels per metre, horizontal and vertical.
    int32_t ResolutionX() const;
    int32_t ResolutionY() const;
    // Dots per inch for the next document; a vertical resolution dpiY other than 0 differs
    // from the horizontal one (as on some dot-matrix printers): canvas rows are then 1/dpiY
    // inch high.
    void SetResolution(int32_t dpi, int32_t dpiY = 0);

    // Prints to this PDF file instead of the printer; an empty name prints to the printer.
    void SetOutputFileName(const std::string &fileName);

    QPrinter &Device();

private:
    struct State;
    std::unique_ptr<State> d_;
};

TPrinter &Printer();

// The platform's printer set-up dialog and print dialog over the global printer; Execute
// answers True when the user confirmed.
class TPrinterSetupDialog : public TComponent {
public:
    bool Execute(QWidget *parent = nullptr);
};

class TPrintDialog : public TComponent {
public:
    bool Execute(QWidget *parent = nullptr);
};

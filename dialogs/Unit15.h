// The tool palette: a picture button for each kind of object (an image, a text, a text
// area, an arched text) that adds one, on a docking toolbar at the main window's right edge
// or floating. Each button shows and sends what its row of the kinds' table gives.
#pragma once

#include "controls/DockTool.h"
#include "objects/ObjectKinds.h"
#include "platform/Buttons.h"
#include "platform/Forms.h"

class TTools : public TForm {
public:
    // Builds the palette from its form description; the toolbar then docks at the
    // application's main form. Its owner (the main window) receives the commands.
    TTools();
    ~TTools() override;

    TDockingToolbar *DockingToolbar1 = nullptr;
    TSpeedButton *SpeedButton1 = nullptr;
    TSpeedButton *SpeedButton2 = nullptr;
    TSpeedButton *SpeedButton3 = nullptr;
    TSpeedButton *SpeedButton4 = nullptr;

    void SpeedButton1OnClick(TObject *Sender);
    void SpeedButton2OnClick(TObject *Sender);
    void SpeedButton3OnClick(TObject *Sender);
    void SpeedButton4OnClick(TObject *Sender);
    // Sets the docking form's width: 555 while the toolbar is docked, 483 otherwise.
    void DockingToolbar1OnChange(TObject *Sender);
    void DockingToolbar1OnDocking(TObject *Sender, TForm *&TargetForm, TToolbarAlign &NewAlign);
};

extern TTools *Tools;

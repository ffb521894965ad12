// Design files and the private clipboard of the main window.
#include "editor/Unit1.h"

#include <cstring>

#include "editor/DesignFile.h"
#include "platform/Classes.h"
#include "platform/Params.h"
#include "platform/SafeSave.h"
#include "platform/SysUtils.h"

namespace {

const char *const kDiscardQuestion =
    "This will cause you to loose any changes, you may have made. Continue ?";
const char *const kOverwriteQuestion = "File exists, overwrite ?";

// The question before Save replaces the file that the design could not be read from whole.
std::string NotLoadedWholeQuestion(const std::string &name)
{
    return name +
        " was not fully loaded. Saving replaces that file with only what was read from it. Save anyway ?";
}

// The information box text for a design that could not be saved to name.
std::string SaveFailureText(const std::string &name, const Exception &e)
{
    const auto *stream = dynamic_cast<const EStreamError *>(&e);
    std::string cause = stream && stream->OSError ? std::strerror(stream->OSError) : e.Message();
    if (!cause.empty() && cause[0] >= 'A' && cause[0] <= 'Z')
        cause[0] = char(cause[0] - 'A' + 'a');
    return "The design could not be saved to " + name + ": " + cause +
        ". It is still open; save it elsewhere with Save as.";
}

} // namespace

void TForm1::SetFilename(const std::string &s)
{
    ShowChange(Document.SetFilename(s));
}

bool TForm1::doclear()
{
    return Document.IsEmpty() || ConfirmBox(kDiscardQuestion) == cmYes;
}

void TForm1::clear()
{
    ShowChange(Document.Clear(TabView()));
}

void TForm1::load(const std::string &f)
{
    TDocumentChange c = Document.Load(f, TabView(), Panel1);
    // The load tells the user only when the file was not read whole.
    notloadedwhole_ = !c.Message.empty();
    ShowChange(std::move(c));
}

bool TForm1::SaveDesign(const std::string &name)
{
    try {
        // Written straight into a new file beside the target, which takes its place only when
        // every byte is on disk: a failure, also one raised while the design is written, leaves
        // the former design file as it was, and no second copy of the design is held.
        SafeSaveFileWith(name, [&](const TSaveSink &put) {
            TSinkStream fs(put);
            WriteDesign(fs, Document);
        });
    } catch (const Exception &e) {
        // The design stays open and can still be saved elsewhere; no reason to end.
        ShowMessage(SaveFailureText(name, e));
        return false;
    }
    notloadedwhole_ = false;
    return true;
}

void TForm1::MenuItem24OnClick(TObject *)
{
    // Saving over the file that did not load whole loses what was not read: the question
    // says so, and No is its default, so that Enter pressed by habit keeps the file.
    const std::string name = Document.AFilename();
    if (notloadedwhole_ && FileExists(name) &&
        MessageBox(NotLoadedWholeQuestion(name), mtConfirmation, mbYes | mbNo, "", mbNo) != cmYes)
        return;
    SaveDesign(name);
}

void TForm1::MenuItem12OnClick(TObject *)
{
    if (doclear())
        clear();
}

void TForm1::MenuItem27OnClick(TObject *)
{
    if (doclear() && OpenDialog2->Execute())
        load(OpenDialog2->FileName);
}

void TForm1::MenuItem25OnClick(TObject *)
{
    // A design with a name starts the dialog in its own folder, with that name.
    if (!Document.AFilename().empty())
        SaveDialog1->FileName = ExpandFileName(Document.AFilename());
    if (!SaveDialog1->Execute())
        return;
    const std::string name = SaveDialog1->FileName;
    if (FileExists(name) && ConfirmBox(kOverwriteQuestion) != cmYes)
        return;
    // The design takes the new name only once it is saved under it.
    if (SaveDesign(name))
        SetFilename(name);
}

// ---- The private clipboard

bool TForm1::Cm_Copy()
{
    return Document.Copy(*ClipData);
}

bool TForm1::Cm_Cut()
{
    return ShowChange(Document.Cut(*ClipData));
}

bool TForm1::Cm_Paste()
{
    return ShowChangeOf([this] { return Document.Paste(*ClipData, Panel1); });
}

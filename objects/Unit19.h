// The image object: a picture from a BMP or GIF file stretched into its box.
#pragma once

#include <memory>
#include <string>

#include "objects/Unit18.h"

class TBitmapCtrlObject : public TCtrlObject {
public:
    std::unique_ptr<TBitmap> Bitmap; // null when the file's type was not recognised
    std::string FileName;            // as the user chose it, at most kMaxLineBytes

    TBitmapCtrlObject();
    ~TBitmapCtrlObject() override;

    void Init(TPanel *AOwner) override;
    void DrawOn(TCanvas &Canvas, const TPrinterConvert *Convert) override;
    std::string GetMenuCaption() const override;
    void Save(TStream &Stream) const override;
    // The record and the picture's pixels held decoded.
    TDesignCost Cost() const override;

    static std::unique_ptr<TBitmapCtrlObject> Load(TPanel *AOwner, TStream &Stream)
    {
        return LoadAs<TBitmapCtrlObject>(AOwner, Stream);
    }
    // A new image object at the default box holding the picture of the file; raises the
    // reader's error when a file of a known type cannot be read. A name that cannot be
    // opened as a regular file (missing, a named pipe, a device, a directory) gives an
    // object without a picture, at once.
    static std::unique_ptr<TBitmapCtrlObject> CreateFromFile(const std::string &FileName, TPanel *AOwner);

protected:
    void ReadRecord(TStream &Stream) override;
};

// Printed output in tests: the first page of a PDF file as an image, rendered by pdftoppm.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include <QImage>
#include <QString>

// A PDF file name in the test's temporary folder of its own process, so that test programs
// of several build trees run at once never print over each other's pages.
inline std::string PdfPathIn(const std::string &dir, const std::string &name)
{
    return dir + name + "-" + std::to_string(getpid()) + ".pdf";
}

inline bool HavePdfRenderer()
{
    return std::system("command -v pdftoppm >/dev/null 2>&1") == 0;
}

// First page of the PDF as a grey image at dpi dots per inch; a null image when it cannot
// be rendered.
inline QImage RenderPdfPage(const std::string &pdf, int dpi)
{
    const std::string prefix = pdf + "-page";
    const std::string cmd = "pdftoppm -gray -singlefile -r " + std::to_string(dpi) + " '" + pdf + "' '" +
        prefix + "' >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0)
        return QImage();
    QImage page(QString::fromStdString(prefix + ".pgm"));
    std::remove((prefix + ".pgm").c_str());
    return page;
}

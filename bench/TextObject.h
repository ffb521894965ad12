// Design objects for the benchmarks' designs.
#pragma once

#include <memory>
#include <string>

#include "objects/Unit18.h"

class TPanel;

// A new object of a text-holding kind T (text, text area, arc text) on the panel.
template <class T>
std::unique_ptr<TCtrlObject> TextObject(TPanel *panel, std::string text)
{
    auto t = std::make_unique<T>();
    t->Init(panel);
    t->Text = std::move(text);
    return t;
}

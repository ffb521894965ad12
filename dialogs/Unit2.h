// The page settings dialog: the unit of lengths, the default font of new texts, the label
// sheet and the jewel-case inserts, with their templates.
#pragma once

#include <string>

// Millimetres into the shown unit (inches when inches is set) and back.
double konverttoinch(double n, bool inches);
double konvertfrominch(double n, bool inches);
// A length in millimetres as the edits show it: the shown unit, general format.
std::string LengthToText(double mm, bool inches);
// Text typed in the shown unit into millimetres; e keeps its value when s is no number.
void tonumbere(const std::string &s, double &e, bool inches);

#pragma once

#include <string>

class AllDataValueError;
class RecordTypeError;

// A value of the wrong kind in an all-data file, in the officer's words: where it lies (the key, the row
// of its list, the row's field), what it should hold and what it holds, as in
//   the row 3 of "baplieData": "cargoWeightMt" should hold a text, it holds a whole number
std::string allDataKindText(const RecordTypeError& error);

// A value no record takes as it stands, placed in the same words:
//   the row 2 of "baplieData": "nameOfCargo" holds a NUL character
std::string allDataValueText(const AllDataValueError& error);

// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

// The awk component's properties, one row each, in the order of its class table:
//   X(Name, DispId, Type, Flags, Access, Help)
// Name is the member's name as an identifier, DispId a constant of awk_dispid, Type a
// VarType enumerator, Flags MemberFlags, Access the accessor object the class table
// reads and writes the property through (expanded only where the table is built, so
// another expansion may ignore it), Help the type library's help string. The array
// properties F, FieldAt and PosAt, the AboutBox method and the events follow these
// rows; the save order is the separate list QV_AWK_SAVED below.
#define QV_AWK_PROPERTIES(X)                                                                      \
  X(L, kL, BStr, kReadWrite | kRunTimeOnly, LineAccess{}, "Returns or sets the current line.")    \
  X(FileName, kFileName, BStr, kReadWrite | kPersisted | kDesignable, FileNameAccess{},           \
    "Returns or sets the name of the file to scan.")                                              \
  X(FS, kFS, BStr, kReadWrite | kPersisted | kDesignable, SeparatorsAccess{},                     \
    "Returns or sets the characters that separate the fields of a line.")                         \
  X(Case, kCase, I2, kReadWrite | kPersisted | kDesignable, CaseAccess{},                         \
    "Returns or sets whether each line read is converted to upper or lower case.")                \
  X(Action, kAction, I2, kReadWrite | kDesignable, ActionAccess{},                                \
    "Scans the file, reads its next line or closes it.")                                          \
  X(Error, kError, I2, kRead | kRunTimeOnly, ReaderAccess<&A::error>{},                           \
    "Returns the code of the last error.")                                                        \
  X(RN, kRN, I4, kRead | kRunTimeOnly, ReaderAccess<&A::RN>{},                                    \
    "Returns the number of the current line, counting from 0.")                                   \
  X(NF, kNF, I2, kRead | kRunTimeOnly, ReaderAccess<&A::NF>{},                                    \
    "Returns the number of fields in the current line.")                                          \
  X(PercentDone, kPercentDone, I2, kRead | kRunTimeOnly, PercentDoneAccess{},                     \
    "Returns how much of the file has been read, in percent.")                                    \
  X(CurrPos, kCurrPos, I4, kReadWrite | kRunTimeOnly, CurrPosAccess{},                            \
    "Returns or sets the byte offset in the file where the current line starts.")                 \
  X(MatchQuotes, kMatchQuotes, Bool, kReadWrite | kPersisted | kDesignable, MatchQuotesAccess{},  \
    "Returns or sets whether separators inside quotes are part of a field.")                      \
  X(FileType, kFileType, I2, kReadWrite | kPersisted | kDesignable, FileTypeAccess{},             \
    "Returns or sets whether line ends are removed from each line read (text) or kept (binary).") \
  X(FilterQuotes, kFilterQuotes, Bool, kReadWrite | kPersisted | kDesignable,                     \
    FilterQuotesAccess{},                                                                         \
    "Returns or sets whether the quotes around a field are removed when it is read.")             \
  X(Val, kVal, R8, kRead | kRunTimeOnly, ReaderAccess<&A::Val>{},                                 \
    "Returns the value of the current line evaluated as a formula.")                              \
  X(Version, awk_dispid::kVersion, I2, kReadWrite | kPersisted | kDesignable,                     \
    ConstantAccess<A::kVersionNumber>{}, "Returns the version of the control.")                   \
  X(FindLine, kFindLine, BStr, kWrite, FindLineAccess{},                                          \
    "Reads on to the next line of the file that contains the given text.")

// The awk component's saved entries in their order: X(BagName, DispId).
#define QV_AWK_SAVED(X)            \
  X(Version, awk_dispid::kVersion) \
  X(FileName, kFileName)           \
  X(FS, kFS)                       \
  X(Case, kCase)                   \
  X(MatchQuotes, kMatchQuotes)     \
  X(FileType, kFileType)           \
  X(FilterQuotes, kFilterQuotes)

// The enumerated properties and the enumerations they take: X(DispId, EnumType).
#define QV_AWK_ENUMS(X)       \
  X(kCase, CaseSettings)      \
  X(kError, AwkErrorSettings) \
  X(kFileType, FileTypeSettings)

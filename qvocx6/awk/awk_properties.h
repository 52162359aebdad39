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
#define QV_AWK_PROPERTIES(X)                                                                     \
  X(L, kL, BStr, kReadWrite | kRunTimeOnly, LineAccess{}, "")                                    \
  X(FileName, kFileName, BStr, kReadWrite | kPersisted | kDesignable, FileNameAccess{}, "")      \
  X(FS, kFS, BStr, kReadWrite | kPersisted | kDesignable, SeparatorsAccess{}, "")                \
  X(Case, kCase, I2, kReadWrite | kPersisted | kDesignable, CaseAccess{}, "")                    \
  X(Action, kAction, I2, kReadWrite | kDesignable, ActionAccess{}, "")                           \
  X(Error, kError, I2, kRead | kRunTimeOnly, ReaderAccess<&A::error>{}, "")                      \
  X(RN, kRN, I4, kRead | kRunTimeOnly, ReaderAccess<&A::RN>{}, "")                               \
  X(NF, kNF, I2, kRead | kRunTimeOnly, ReaderAccess<&A::NF>{}, "")                               \
  X(PercentDone, kPercentDone, I2, kRead | kRunTimeOnly, PercentDoneAccess{}, "")                \
  X(CurrPos, kCurrPos, I4, kReadWrite | kRunTimeOnly, CurrPosAccess{}, "")                       \
  X(MatchQuotes, kMatchQuotes, Bool, kReadWrite | kPersisted | kDesignable, MatchQuotesAccess{}, \
    "")                                                                                          \
  X(FileType, kFileType, I2, kReadWrite | kPersisted | kDesignable, FileTypeAccess{}, "")        \
  X(FilterQuotes, kFilterQuotes, Bool, kReadWrite | kPersisted | kDesignable,                    \
    FilterQuotesAccess{}, "")                                                                    \
  X(Val, kVal, R8, kRead | kRunTimeOnly, ReaderAccess<&A::Val>{}, "")                            \
  X(Version, awk_dispid::kVersion, I2, kReadWrite | kPersisted | kDesignable,                    \
    ConstantAccess<A::kVersionNumber>{}, "")                                                     \
  X(FindLine, kFindLine, BStr, kWrite, FindLineAccess{}, "")

// The awk component's saved entries in their order: X(BagName, DispId).
#define QV_AWK_SAVED(X)            \
  X(Version, awk_dispid::kVersion) \
  X(FileName, kFileName)           \
  X(FS, kFS)                       \
  X(Case, kCase)                   \
  X(MatchQuotes, kMatchQuotes)     \
  X(FileType, kFileType)           \
  X(FilterQuotes, kFilterQuotes)

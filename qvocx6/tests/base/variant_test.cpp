// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/base/variant.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qvocx6 {
namespace {

// One row of the conversion table: a label printed on failure, the value converted, the target
// type, the status changeType must return, and the result. The result is compared only when that
// status succeeds, so failing rows leave it empty.
struct ConversionCase {
  const char* label;
  Variant from;
  VarType to;
  Status status;
  Variant expected;
};

class ConversionTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ConversionTest, ConvertsOrFails) {
  const auto& c = GetParam();
  Variant out;
  // changeType writes into out and returns the status; it is called on a const row, so the source
  // value stays as it was.
  EXPECT_EQ(c.from.changeType(c.to, out), c.status) << c.label;
  if (succeeded(c.status)) {
    EXPECT_EQ(out, c.expected) << c.label;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ConversionTest,
    ::testing::Values(
        // Integers between each other, with range checks.
        ConversionCase{"i4 fits i2", Variant::i4(-32768), VarType::I2, kOk, Variant::i2(-32768)},
        ConversionCase{"i4 over i2", Variant::i4(32768), VarType::I2, kOverflow, {}},
        ConversionCase{"negative to ui1", Variant::i2(-1), VarType::UI1, kOverflow, {}},
        ConversionCase{"i2 to ui4", Variant::i2(5), VarType::UI4, kOk, Variant::ui4(5)},
        ConversionCase{"ui4 max to i4", Variant::ui4(0xFFFFFFFF), VarType::I4, kOverflow, {}},
        // Fractions round half to even.
        ConversionCase{"2.5 to i2", Variant::r8(2.5), VarType::I2, kOk, Variant::i2(2)},
        ConversionCase{"3.5 to i2", Variant::r8(3.5), VarType::I2, kOk, Variant::i2(4)},
        ConversionCase{"-2.5 to i4", Variant::r8(-2.5), VarType::I4, kOk, Variant::i4(-2)},
        ConversionCase{"2.6 to i4", Variant::r4(2.6f), VarType::I4, kOk, Variant::i4(3)},
        ConversionCase{"nan to i4", Variant::r8(NAN), VarType::I4, kOverflow, {}},
        ConversionCase{"1e10 to i4", Variant::r8(1e10), VarType::I4, kOverflow, {}},
        ConversionCase{"1e300 to r4", Variant::r8(1e300), VarType::R4, kOverflow, {}},
        // Currency: scaled by 10,000, rounds half to even to integers.
        ConversionCase{"8.5 to cy", Variant::r8(8.5), VarType::Cy, kOk, Variant::cy(85000)},
        ConversionCase{"cy 2.5 to i2", Variant::cy(25000), VarType::I2, kOk, Variant::i2(2)},
        ConversionCase{"cy to r4", Variant::cy(125000), VarType::R4, kOk, Variant::r4(12.5f)},
        ConversionCase{"cy to string", Variant::cy(-15000), VarType::BStr, kOk, Variant("-1.5")},
        // Booleans: True is -1, any non-zero is True.
        ConversionCase{"true to i2", Variant::boolean(true), VarType::I2, kOk, Variant::i2(-1)},
        ConversionCase{"7 to bool", Variant::i4(7), VarType::Bool, kOk, Variant::boolean(true)},
        ConversionCase{"0.0 to bool", Variant::r8(0.0), VarType::Bool, kOk,
                       Variant::boolean(false)},
        ConversionCase{"bool to string", Variant::boolean(true), VarType::BStr, kOk,
                       Variant("True")},
        // Strings.
        ConversionCase{"string to i2", Variant(" 42 "), VarType::I2, kOk, Variant::i2(42)},
        ConversionCase{"string to r8", Variant("-1.25e2"), VarType::R8, kOk, Variant::r8(-125.0)},
        ConversionCase{"string True to bool", Variant("true"), VarType::Bool, kOk,
                       Variant::boolean(true)},
        ConversionCase{"string False to i2", Variant("False"), VarType::I2, kOk, Variant::i2(0)},
        ConversionCase{"text to i2", Variant("12abc"), VarType::I2, kTypeMismatch, {}},
        ConversionCase{"empty string to i4", Variant(""), VarType::I4, kTypeMismatch, {}},
        ConversionCase{"r8 to string", Variant::r8(0.1), VarType::BStr, kOk, Variant("0.1")},
        ConversionCase{"r4 to string", Variant::r4(0.1f), VarType::BStr, kOk, Variant("0.1")},
        ConversionCase{"i4 to string", Variant::i4(-7), VarType::BStr, kOk, Variant("-7")},
        // Empty is zero, nothing, False; Null and objects convert to nothing else.
        ConversionCase{"empty to i2", Variant(), VarType::I2, kOk, Variant::i2(0)},
        ConversionCase{"empty to string", Variant(), VarType::BStr, kOk, Variant("")},
        ConversionCase{"empty to object", Variant(), VarType::Dispatch, kOk,
                       Variant::object(nullptr)},
        ConversionCase{"null to i2", Variant::null(), VarType::I2, kTypeMismatch, {}},
        ConversionCase{
            "object to string", Variant::object(nullptr), VarType::BStr, kTypeMismatch, {}},
        ConversionCase{"string to object", Variant("x"), VarType::Dispatch, kTypeMismatch, {}},
        ConversionCase{"error to i4", Variant::error(kFail), VarType::I4, kTypeMismatch, {}},
        ConversionCase{"anything to variant", Variant::ui1(9), VarType::Variant, kOk,
                       Variant::ui1(9)}));

// Doubles print with as few digits as read back exactly: 1/3 needs sixteen, 3.0 none after the
// point. Currency prints its 64-bit count divided by 10,000 with trailing zeros dropped, as -15000
// gives -1.5 above, so INT64_MIN is -922337203685477.5808 and 1 is 0.0001.
TEST(VariantFormat, NumbersPrintInTheShortestFormThatReadsBack) {
  EXPECT_EQ(formatDouble(3.0), "3");
  EXPECT_EQ(formatDouble(1.0 / 3.0), "0.3333333333333333");
  EXPECT_EQ(formatDouble(-1e300), "-1e+300");
  EXPECT_EQ(formatFloat(8.25f), "8.25");
  EXPECT_EQ(formatCurrency(INT64_MIN), "-922337203685477.5808");
  EXPECT_EQ(formatCurrency(1), "0.0001");
}

// The control errors keep their number in the low 16 bits: 0x017C is 380, 0x017D is 381 and 0x018A
// is 394. describeStatus writes these as the decimal number, while a status such as type mismatch
// comes out in hexadecimal.
TEST(StatusNumbers, ControlErrorsCarryTheirNumbers) {
  EXPECT_EQ(static_cast<std::uint32_t>(kInvalidPropertyValue), 0x800A017Cu);
  EXPECT_EQ(static_cast<std::uint32_t>(kInvalidPropertyArrayIndex), 0x800A017Du);
  EXPECT_EQ(static_cast<std::uint32_t>(kGetNotSupported), 0x800A018Au);
  EXPECT_EQ(controlErrorNumber(kGetNotSupported), 394);
  EXPECT_EQ(describeStatus(kInvalidPropertyValue), "380");
  EXPECT_EQ(describeStatus(kTypeMismatch), "0x80020005");
}

}  // namespace
}  // namespace qvocx6

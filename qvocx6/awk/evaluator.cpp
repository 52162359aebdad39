// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/awk/evaluator.h"

#include "qvocx6/awk/awk_errors.h"
#include "qvocx6/awk/math_functions.h"
#include "qvocx6/awk/utf8_text.h"
#include "qvocx6/base/ascii_case.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace qvocx6::awk {

namespace {

enum TokenKind : std::uint8_t {
  tkOperand = 0,
  tkOperator = 1,
  tkOpen = 2,
  tkClose = 3,
  tkFunction = 4,
  tkEnd = 6,
};

// Operator codes are the operator's own character; the two-character ones get a letter.
constexpr char kOpGreaterEqual = 'G';
constexpr char kOpLessEqual = 'L';
constexpr char kOpNotEqual = 'N';

struct Token {
  TokenKind kind = tkOperand;
  char op = 0;  // operator code, or the function index for tkFunction
  double value = 0;
};

constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Decimal value of a token made of digits and at most one point. Up to 15 digits the
// mantissa and the power of ten are exact doubles, so one division rounds correctly;
// longer tokens go through the library's correctly rounded conversion.
double decimalValue(const char* begin, const char* end) {
  std::uint64_t mantissa = 0;
  int digits = 0;
  int fraction = 0;
  bool point = false;
  for (const char* p = begin; p < end; ++p) {
    if (*p == '.') {
      point = true;
      continue;
    }
    mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
    ++digits;
    if (point) ++fraction;
    if (digits > 15) {
      double v = 0;
      if (std::from_chars(begin, end, v, std::chars_format::fixed).ec == std::errc{}) return v;
      // Out of range: too large when a non-zero digit stands before the point, else
      // too small to tell from 0.
      for (const char* q = begin; q < end && *q != '.'; ++q)
        if (*q != '0') return HUGE_VAL;
      return 0.0;
    }
  }
  return fraction == 0 ? static_cast<double>(mantissa)
                       : static_cast<double>(mantissa) / kPow10[fraction];
}

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isNameChar(char c) {
  return isAsciiLetter(c) || isAsciiDigit(c) || c == '[' || c == ']' || c == '{' || c == '}' ||
         c == '_' || c == '.' || c == ',';
}

// Deepest parenthesis nesting a formula may use.
constexpr int kMaxNesting = 256;

// Recursive-descent evaluation of one formula. Each level loops only while no error is
// stored; the first error stored is the one reported.
class Parser {
 public:
  Parser(std::string_view text, VariableLookup lookup)
      : p_(text.data()), end_(text.data() + text.size()), lookup_(lookup) {}

  Evaluation run() {
    double v = 0;
    if (p_ < end_) {
      next();
      v = logical();
    }
    if (error_ == 0) {
      // formula := logical end
      switch (tok_.kind) {
        case tkEnd:
          break;
        case tkOpen:
        case tkClose:
          fail(aerBalance);
          break;
        default:
          fail(aerSyntax);
          break;
      }
    }
    if (error_ != 0) return {0.0, error_};
    return {v, 0};
  }

 private:
  void fail(int code) {
    if (error_ == 0) error_ = code;
  }

  // The binary operator levels, loosest first, all left-associative; the operands of
  // one level are expressions of the next, and the operands of the last are unary.
  static constexpr char kComparisonOps[] = {'=', '<', '>', kOpNotEqual, kOpLessEqual,
                                            kOpGreaterEqual, '\0'};
  static constexpr std::string_view kBinaryLevels[] = {
      // logical := comparison { ("&" | "|") comparison }
      "&|",
      // comparison := additive { ("=" | "<>" | "<" | ">" | "<=" | ">=") additive }
      kComparisonOps,
      // additive := multiplicative { ("+" | "-") multiplicative }
      "+-",
      // multiplicative := power { ("*" | "/" | "%" | "\") power }
      "*/%\\",
      // power := unary { "^" unary }
      "^",
  };

  double logical() { return binaryLeft(0); }

  // One level of the table: operand { op operand }, folded from the left.
  double binaryLeft(std::size_t level) {
    const auto operand = [&] {
      return level + 1 < std::size(kBinaryLevels) ? binaryLeft(level + 1) : unary();
    };
    double v = operand();
    while (error_ == 0 && tok_.kind == tkOperator &&
           kBinaryLevels[level].find(tok_.op) != std::string_view::npos) {
      const char op = tok_.op;
      next();
      v = apply(op, v, operand());
    }
    return v;
  }

  // unary := [ "+" | "-" ] primary | function primary | primary
  double unary() {
    if (tok_.kind == tkOperator && (tok_.op == '+' || tok_.op == '-')) {
      const bool negate = tok_.op == '-';
      next();
      const double v = primary();
      return negate ? -v : v;
    }
    if (tok_.kind == tkFunction) {
      const auto f = static_cast<MathFunction>(tok_.op);
      next();
      const double x = primary();
      if (error_ != 0) return 0;
      const MathResult r = applyFunction(f, x);
      if (r.error != MathError::none) fail(awkErrorCode(r.error));
      return r.value;
    }
    return primary();
  }

  // primary := operand | "(" logical ")"
  double primary() {
    if (tok_.kind == tkOperand) {
      const double v = tok_.value;
      next();
      return v;
    }
    if (tok_.kind == tkOpen) {
      // Bounded nesting keeps a hostile line from exhausting the stack.
      if (depth_ == kMaxNesting) {
        fail(aerSyntax);
        return 0;
      }
      ++depth_;
      next();
      const double v = logical();
      --depth_;
      if (tok_.kind != tkClose) {
        fail(aerBalance);
        return 0;
      }
      next();
      return v;
    }
    fail(aerSyntax);
    return 0;
  }

  double apply(char op, double a, double b) {
    switch (op) {
      case '&':
        return (a != 0 && b != 0) ? -1.0 : 0.0;
      case '|':
        return (a != 0 || b != 0) ? -1.0 : 0.0;
      case '=':
        return a == b ? -1.0 : 0.0;
      case kOpNotEqual:
        return a != b ? -1.0 : 0.0;
      case '<':
        return a < b ? -1.0 : 0.0;
      case '>':
        return a > b ? -1.0 : 0.0;
      case kOpLessEqual:
        return a <= b ? -1.0 : 0.0;
      case kOpGreaterEqual:
        return a >= b ? -1.0 : 0.0;
      case '+':
        return a + b;
      case '-':
        return a - b;
      case '*':
        return a * b;
      case '/':
      case '%':
      case '\\':
        if (b == 0) {
          fail(aerDivBy0);
          return 0;
        }
        if (op == '/') return a / b;
        if (op == '%') return std::fmod(a, b);
        return std::trunc(a / b);
      case '^': {
        if (a < 0 && std::fabs(b) < 1) {
          fail(aerDomain);
          return 0;
        }
        if (b == 0.5) return std::sqrt(a);
        if (b == 2) return a * a;
        if (b == 3) return a * a * a;
        const MathResult r = libraryPower(a, b);
        if (r.error != MathError::none) fail(awkErrorCode(r.error));
        return r.value;
      }
      default:
        return 0;
    }
  }

  // Reads the next token into tok_. A character that cannot start a token stores
  // aerBadToken, ends the text and leaves tok_ as it was.
  void next() {
    while (p_ < end_ && isBlank(*p_)) ++p_;
    if (p_ == end_) {
      tok_ = {tkEnd, 0, 0};
      return;
    }
    const char c = *p_;
    switch (c) {
      case '(':
        ++p_;
        tok_ = {tkOpen, '(', 0};
        return;
      case ')':
        ++p_;
        tok_ = {tkClose, ')', 0};
        return;
      case '%':
      case '&':
      case '*':
      case '+':
      case '-':
      case '/':
      case '=':
      case '\\':
      case '^':
      case '|':
        ++p_;
        tok_ = {tkOperator, c, 0};
        return;
      case '<':
      case '>': {
        ++p_;
        char op = c;
        if (p_ < end_ && *p_ == '=') {
          op = c == '<' ? kOpLessEqual : kOpGreaterEqual;
          ++p_;
        } else if (c == '<' && p_ < end_ && *p_ == '>') {
          op = kOpNotEqual;
          ++p_;
        }
        tok_ = {tkOperator, op, 0};
        return;
      }
      default:
        break;
    }
    if (isAsciiDigit(c) || c == '.') {
      const char* start = p_;
      bool point = false;
      while (p_ < end_ && (isAsciiDigit(*p_) || (*p_ == '.' && !point))) {
        if (*p_ == '.') point = true;
        ++p_;
      }
      tok_ = {tkOperand, 0, decimalValue(start, p_)};
      return;
    }
    if (isAsciiLetter(c) && readFunctionName()) return;
    if (!isAsciiLetter(c) && c != '\x7f' && !startsMultiByte(p_, end_)) {
      fail(aerBadToken);
      p_ = end_;
      return;
    }
    readVariable();
  }

  bool readFunctionName() {
    const char first = asciiLower(*p_);
    for (int i = 0; i < kMathFunctionCount; ++i) {
      const std::string_view name = kMathFunctionNames[i];
      if (asciiLower(name[0]) != first) continue;
      if (static_cast<std::size_t>(end_ - p_) <= name.size() || p_[name.size()] != '(') continue;
      bool same = true;
      for (std::size_t k = 1; k < name.size() && same; ++k)
        same = asciiLower(p_[k]) == asciiLower(name[k]);
      if (!same) continue;
      p_ += name.size();
      tok_ = {tkFunction, static_cast<char>(i), 0};
      return true;
    }
    return false;
  }

  // A variable runs over name characters; a parenthesis opens a stretch that belongs to
  // the name whole, up to its matching closing parenthesis.
  void readVariable() {
    const char* start = p_;
    p_ += charLength(p_, end_);
    int depth = 0;
    while (p_ < end_) {
      const char c = *p_;
      if (depth > 0) {
        if (c == '(') ++depth;
        if (c == ')' && --depth == 0) {
          ++p_;
          break;
        }
        ++p_;
      } else if (c == '(') {
        depth = 1;
        ++p_;
      } else if (isNameChar(c)) {
        ++p_;
      } else if (startsMultiByte(p_, end_)) {
        p_ += charLength(p_, end_);
      } else {
        break;
      }
    }
    double value = 0;
    if (!lookup_(std::string_view(start, static_cast<std::size_t>(p_ - start)), value)) {
      fail(aerBadToken);
      value = 0;
    }
    tok_ = {tkOperand, 0, value};
  }

  const char* p_;
  const char* end_;
  VariableLookup lookup_;
  Token tok_;
  int error_ = 0;
  int depth_ = 0;
};

}  // namespace

Evaluation evaluate(std::string_view formula, VariableLookup lookup) {
  return Parser(formula, lookup).run();
}

}  // namespace qvocx6::awk

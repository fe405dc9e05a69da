/*
 * Defines the scalar, pointer and geometry types that senders and methods share. Objects, classes
 * and selectors appear only as pointers to forward-declared types, so this header needs none of
 * their definitions. The structures are plain aggregates, which lets them sit in a union and be
 * built in constant expressions.
 */
#pragma once
// The scalar and structure types that cross message sends.
#include <climits>
#include <cstdint>

namespace objc {

class Object;
class ClassRecord;
struct SelectorRecord;

using id = Object*;
using Class = ClassRecord*;
using SEL = const SelectorRecord*;
inline constexpr std::nullptr_t nil = nullptr;
inline constexpr std::nullptr_t Nil = nullptr;

using BOOL = signed char;
inline constexpr BOOL YES = 1;
inline constexpr BOOL NO = 0;

using NSInteger = long;
using NSUInteger = unsigned long;
inline constexpr NSInteger NSIntegerMax = LONG_MAX;
// Equal to NSIntegerMax, so the two cannot be told apart by value.
inline constexpr NSInteger NSNotFound = NSIntegerMax;
using CGFloat = double;
using unichar = unsigned short;

struct NSRange {
    NSUInteger location;
    NSUInteger length;
    // Compares both members, so two empty ranges at different locations are unequal.
    friend bool operator==(const NSRange&, const NSRange&) = default;
};

struct NSPoint {
    CGFloat x;
    CGFloat y;
    // Coordinates compare exactly, without a tolerance; a NaN makes a point unequal even to
    // itself.
    friend bool operator==(const NSPoint&, const NSPoint&) = default;
};

struct NSSize {
    CGFloat width;
    CGFloat height;
    friend bool operator==(const NSSize&, const NSSize&) = default;
};

struct NSRect {
    NSPoint origin;
    NSSize size;
    friend bool operator==(const NSRect&, const NSRect&) = default;
};

using CGPoint = NSPoint;
using CGSize = NSSize;
using CGRect = NSRect;

constexpr NSRange NSMakeRange(NSUInteger location, NSUInteger length) { return {location, length}; }
// One past the last position: {2, 3} gives 5.
constexpr NSUInteger NSMaxRange(NSRange r) { return r.location + r.length; }
// The end is excluded, so {2, 3} contains 4 but not 5, and an empty range contains nothing.
// Subtracting after the first test avoids computing an end that could overflow.
constexpr bool NSLocationInRange(NSUInteger location, NSRange r) {
    return location >= r.location && location - r.location < r.length;
}
constexpr bool NSEqualRanges(NSRange a, NSRange b) { return a == b; }

constexpr NSPoint NSMakePoint(CGFloat x, CGFloat y) { return {x, y}; }
constexpr NSSize NSMakeSize(CGFloat w, CGFloat h) { return {w, h}; }
constexpr NSRect NSMakeRect(CGFloat x, CGFloat y, CGFloat w, CGFloat h) { return {{x, y}, {w, h}}; }
inline constexpr NSRect NSZeroRect = {{0, 0}, {0, 0}};
constexpr bool NSEqualRects(NSRect a, NSRect b) { return a == b; }
constexpr CGFloat NSWidth(NSRect r) { return r.size.width; }
constexpr CGFloat NSHeight(NSRect r) { return r.size.height; }
constexpr CGFloat NSMinX(NSRect r) { return r.origin.x; }
constexpr CGFloat NSMinY(NSRect r) { return r.origin.y; }
// The far edge is derived from the origin: x 10 and width 20 give 30.
constexpr CGFloat NSMaxX(NSRect r) { return r.origin.x + r.size.width; }
constexpr CGFloat NSMaxY(NSRect r) { return r.origin.y + r.size.height; }

} // namespace objc

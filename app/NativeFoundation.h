#pragma once
// Foundation's objects as the system code uses them: any object asked whether it answers
// a selector, and the array, date, URL and user notification classes; one place per
// selector. Classes are found by name: where the system has no such class the sends go
// to nil and do nothing. Results that may be new objects come held in a Ref.
#include <string>

#include "platform/objc/Ref.h"
#include "platform/objc/Types.h"

namespace NativeObject {

// respondsToSelector: sent to the object, so that it may answer for selectors it forwards.
bool RespondsToSelector(objc::id object, objc::SEL selector);
// A question picked at run time (a validator such as validateMenuItem:), asked about `item`.
bool Ask(objc::id object, objc::SEL question, objc::id item);

} // namespace NativeObject

namespace NativeArray {

objc::id ObjectAtIndex(objc::id array, objc::NSUInteger index);

} // namespace NativeArray

namespace NativeDate {

objc::Ref<> Now();   // NSDate's date
objc::Ref<> DateWithTimeIntervalSinceDate(double seconds, objc::id date);

} // namespace NativeDate

namespace NativeURL {

// nil for text that is no URL.
objc::Ref<> URLWithString(const std::string& text);

} // namespace NativeURL

namespace NativeUserNotification {

void SetTitle(objc::id note, const std::string& title);
void SetInformativeText(objc::id note, const std::string& text);
void SetDeliveryDate(objc::id note, objc::id date);
void SetSoundName(objc::id note, const std::string& name);

} // namespace NativeUserNotification

namespace NativeUserNotificationCenter {

objc::id Default();
void ScheduleNotification(objc::id center, objc::id note);

} // namespace NativeUserNotificationCenter

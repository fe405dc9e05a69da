/*
 * Wraps Foundation messages in typed functions, with classes looked up by name on each call. A
 * user notification is filled in by its setters and then handed to the centre with
 * ScheduleNotification; its delivery date can be made from Now() and an offset in seconds.
 */
#include "app/NativeFoundation.h"

#include "app/Bridge.h"
#include "platform/objc/MessageSend.h"

using objc::sel;

namespace NativeObject {

// A nil object answers NO, so the result is false.
bool RespondsToSelector(objc::id object, objc::SEL selector) {
    return objc::msgSend<objc::BOOL>(object, sel("respondsToSelector:"), selector) != objc::NO;
}

// The question must be a selector that takes one object and returns BOOL, because the send is
// typed that way. Check it with RespondsToSelector first: an object that does not know the
// selector raises an exception.
bool Ask(objc::id object, objc::SEL question, objc::id item) {
    return objc::msgSend<objc::BOOL>(object, question, item) != objc::NO;
}

} // namespace NativeObject

namespace NativeArray {

// Foundation raises an exception for an index at or past the array's count.
objc::id ObjectAtIndex(objc::id array, objc::NSUInteger index) {
    return objc::msgSend<objc::id>(array, sel("objectAtIndex:"), index);
}

} // namespace NativeArray

namespace NativeDate {

namespace {
objc::id dateClass() { return GlobalModule::NSClassFromString("NSDate"); }
} // namespace

objc::Ref<> Now() { return objc::msgSend<objc::Ref<>>(dateClass(), sel("date")); }

// With 60 and Now() the result is one minute ahead; negative seconds give an earlier date.
objc::Ref<> DateWithTimeIntervalSinceDate(double seconds, objc::id date) {
    return objc::msgSend<objc::Ref<>>(dateClass(), sel("dateWithTimeInterval:sinceDate:"), seconds, date);
}

} // namespace NativeDate

namespace NativeURL {

objc::Ref<> URLWithString(const std::string& text) {
    return objc::msgSend<objc::Ref<>>(GlobalModule::NSClassFromString("NSURL"), sel("URLWithString:"), text);
}

} // namespace NativeURL

namespace NativeUserNotification {

void SetTitle(objc::id note, const std::string& title) { objc::msgSend<void>(note, sel("setTitle:"), title); }
void SetInformativeText(objc::id note, const std::string& text) {
    objc::msgSend<void>(note, sel("setInformativeText:"), text);
}
void SetDeliveryDate(objc::id note, objc::id date) { objc::msgSend<void>(note, sel("setDeliveryDate:"), date); }
void SetSoundName(objc::id note, const std::string& name) { objc::msgSend<void>(note, sel("setSoundName:"), name); }

} // namespace NativeUserNotification

namespace NativeUserNotificationCenter {

objc::id Default() {
    return objc::msgSend<objc::id>(GlobalModule::NSClassFromString("NSUserNotificationCenter"),
                                   sel("defaultUserNotificationCenter"));
}

void ScheduleNotification(objc::id center, objc::id note) {
    objc::msgSend<void>(center, sel("scheduleNotification:"), note);
}

} // namespace NativeUserNotificationCenter

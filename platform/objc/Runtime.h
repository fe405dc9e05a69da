#pragma once
// Everything of the message layer in one include.
#include "platform/objc/ClassBuilder.h"
#include "platform/objc/ClassRecord.h"
#include "platform/objc/CoreFoundation.h"
#include "platform/objc/Exceptions.h"
#include "platform/objc/Foundation.h"
#include "platform/objc/MessageSend.h"
#include "platform/objc/Object.h"
#include "platform/objc/Ref.h"
#include "platform/objc/Responder.h"
#include "platform/objc/SelectorRecord.h"
#include "platform/objc/String.h"
#include "platform/objc/Types.h"

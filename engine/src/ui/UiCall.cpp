// Bound interface calls: the argument read as the receiving method's type, then sent by name.
#include "engine/ui/UiCall.h"

#include <charconv>
#include <optional>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Object.h"

namespace engine {

ENGINE_RECORD(UiCall) {
    FIELD(target);
    FIELD(method);
    FIELD(argument);
}

namespace {

template <class N>
std::optional<MethodArg> Number(const std::string& text) {
    N n{};
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, n);
    if (error != std::errc() || at != end) return std::nullopt;
    return MethodArg(n);
}

// The text argument as the alternative `index` of MethodArg; none when it does not read as one.
std::optional<MethodArg> Convert(const std::string& text, int index) {
    switch (index) {
        case 0: return MethodArg{};
        case 1: return Number<int>(text);
        case 2: return Number<float>(text);
        case 3:
            if (text == "true" || text == "1") return MethodArg(true);
            if (text == "false" || text == "0") return MethodArg(false);
            return std::nullopt;
        default: return MethodArg(text);
    }
}

std::string NameOf(const Object* o) { return o ? "'" + o->Name() + "'" : "an interface event"; }

}  // namespace

void UiCall::Invoke(const Object* source) const {
    Object* receiver = target.Get();
    if (!receiver) {
        // A target destroyed since the binding was made is no error; one never set is.
        if (target.GetId().generation == 0)
            Log::Error("The call " + method + " of " + NameOf(source) + " has no target object", source);
        return;
    }
    const MethodInfo* found = nullptr;
    for (const auto& c : receiver->Components())
        if ((found = c->Class().FindMethod(method))) break;
    if (!found) {
        Log::Error("No component of '" + receiver->Name() + "' has the method " + method + " that " + NameOf(source) +
                       " calls",
                   source);
        return;
    }
    MethodArg arg = typedArgument;
    if (arg.index() == 0) {
        auto converted = Convert(argument, found->argIndex);
        if (!converted) {
            Log::Error("The call " + method + " of " + NameOf(source) + " has the argument '" + argument +
                           "', which the method cannot take",
                       source);
            return;
        }
        arg = std::move(*converted);
    }
    receiver->SendMessage(method, arg);
}

void InvokeAll(const std::vector<UiCall>& calls, const Object* source) {
    // A call may edit the list (a handler rebinding its own button): walk a copy.
    const std::vector<UiCall> snapshot = calls;
    for (const UiCall& call : snapshot) call.Invoke(source);
}

}  // namespace engine

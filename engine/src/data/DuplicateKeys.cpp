// Finds repeated keys with a SAX pass, keeping the path of containers down to each object.
#include "data/DuplicateKeys.h"

#include <set>
#include <vector>

#include "engine/Log.h"
#include "engine/data/FieldCodec.h"

namespace engine {
namespace {

// Follows the parser's events and mirrors the open containers in a stack of frames, without
// building a document. Scalars and closed containers both end in Value, which advances the index
// of an enclosing array, while key records the member names of the top object. Path reads the
// frames to say where a repeated key sits, and a log warning is the only output.
class DuplicateKeyFinder : public nlohmann::json_sax<Json> {
public:
    explicit DuplicateKeyFinder(std::string_view file) : file_(file) {}

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Open(true); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& name) override {
        // Keys arrive only inside an object, so the stack is not empty and its top is that object.
        Frame& frame = stack_.back();
        // The insert fails for a name already seen, so a key written three times warns twice.
        if (!frame.keys.insert(name).second) {
            std::string where = Path();
            Log::Warning(std::string(file_) + ": the key \"" + name + "\" appears twice in " +
                         (where.empty() ? std::string("the top object") : where) + "; the last value is used");
        }
        frame.key = name;
        return true;
    }
    // Stops the pass; repeats found before the broken spot have already been logged.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    struct Frame {
        bool object = false;
        std::set<std::string> keys;
        std::string key;       // the member being read, for objects
        std::size_t index = 0;  // the element being read, for arrays
    };

    bool Value() {
        if (!stack_.empty() && !stack_.back().object) ++stack_.back().index;
        return true;
    }
    bool Open(bool object) {
        stack_.push_back({object, {}, {}, 0});
        return true;
    }
    bool Close() {
        // Pop first: the closed container is one value of its parent, so it is the parent's index
        // that must advance.
        stack_.pop_back();
        return Value();
    }
    // Where the innermost object sits: the keys and indices of its enclosing containers.
    std::string Path() const {
        std::string out;
        // The last frame is the object itself, so it adds nothing. Frames with key "layers", index
        // 2 and the object give "layers/2".
        for (size_t i = 0; i + 1 < stack_.size(); ++i) {
            if (!out.empty()) out += "/";
            out += stack_[i].object ? stack_[i].key : std::to_string(stack_[i].index);
        }
        return out;
    }

    std::string_view file_;
    std::vector<Frame> stack_;
};

}  // namespace

void WarnDuplicateKeys(std::string_view text, std::string_view file) {
    DuplicateKeyFinder finder(file);
    // The last two arguments let text follow the top value and make the parser skip comments.
    Json::sax_parse(text.begin(), text.end(), &finder, nlohmann::detail::input_format_t::json, false, true);
}

}  // namespace engine

// Methods called by name (Invoke, InvokeRepeating, CancelInvoke, IsInvoking, StartCoroutine by
// name, SendMessage, tween completion messages) are looked up only when the call runs, where a
// misspelt name is no more than a log line. These tests read the game's source for every literal
// name handed to such a call and check it against the methods the types register.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Reflection.h"

namespace {

using SourceTree = std::map<std::string, std::string>;  // path -> text

/// A file with its comments blanked (`text`) and, in `code`, string contents blanked too, so that
/// nothing inside a comment or a string is taken for code. Both keep every offset of the file.
struct Source {
    std::string path;
    std::string text;
    std::string code;
};

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

Source Scrub(const std::string& path, const std::string& raw) {
    Source s{path, raw, raw};
    const std::size_t n = raw.size();
    const auto blank = [&](std::size_t from, std::size_t to, bool inText) {
        for (std::size_t k = from; k < to && k < n; ++k) {
            if (raw[k] == '\n') continue;
            s.code[k] = ' ';
            if (inText) s.text[k] = ' ';
        }
    };
    std::size_t i = 0;
    while (i < n) {
        const char c = raw[i];
        const char next = i + 1 < n ? raw[i + 1] : '\0';
        if (c == '/' && next == '/') {
            std::size_t end = raw.find('\n', i);
            if (end == std::string::npos) end = n;
            blank(i, end, true);
            i = end;
        } else if (c == '/' && next == '*') {
            std::size_t end = raw.find("*/", i + 2);
            end = end == std::string::npos ? n : end + 2;
            blank(i, end, true);
            i = end;
        } else if (c == 'R' && next == '"' && (i == 0 || !IsWordChar(raw[i - 1]))) {
            // A raw string is blanked whole: JSON in code is never a method name.
            const std::size_t open = raw.find('(', i + 2);
            if (open == std::string::npos) break;
            const std::string close = ")" + raw.substr(i + 2, open - i - 2) + "\"";
            std::size_t end = raw.find(close, open);
            end = end == std::string::npos ? n : end + close.size();
            blank(i, end, false);
            i = end;
        } else if (c == '"' || c == '\'') {
            std::size_t k = i + 1;
            while (k < n && raw[k] != c && raw[k] != '\n') k += raw[k] == '\\' ? 2 : 1;
            blank(i + 1, k, false);  // the quotes stay, to find the literals by
            i = k + 1;
        } else {
            ++i;
        }
    }
    return s;
}

/// One literal name handed to a call by name.
struct NameUse {
    std::string file;
    int line = 0;
    std::string call;      // as written, "hud->Invoke"
    std::string name;      // the method name
    std::string receiver;  // the type that must register it; empty when any registered type may
    std::string how;       // how the receiver was told

    std::string Where() const { return file + ":" + std::to_string(line) + ": " + call + "(\"" + name + "\")"; }
};

int LineOf(const std::string& code, std::size_t pos) {
    return 1 + static_cast<int>(std::count(code.begin(), code.begin() + static_cast<std::ptrdiff_t>(pos), '\n'));
}

std::string LastPart(const std::string& type) {
    const std::size_t colon = type.rfind("::");
    return colon == std::string::npos ? type : type.substr(colon + 2);
}

std::string Trimmed(const std::string& s) {
    const std::size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

/// The position of the bracket closing the one at `open`, or npos.
std::size_t Closing(const std::string& code, std::size_t open) {
    int depth = 0;
    for (std::size_t k = open; k < code.size(); ++k) {
        if (code[k] == '(' || code[k] == '[' || code[k] == '{') ++depth;
        else if (code[k] == ')' || code[k] == ']' || code[k] == '}') {
            if (--depth == 0) return k;
        }
    }
    return std::string::npos;
}

struct Span {
    std::size_t begin, end;
};

/// The top-level arguments of the call whose '(' is at `open`.
std::vector<Span> Arguments(const std::string& code, std::size_t open) {
    std::vector<Span> out;
    const std::size_t close = Closing(code, open);
    if (close == std::string::npos) return out;
    int depth = 0;
    std::size_t start = open + 1;
    for (std::size_t k = open + 1; k < close; ++k) {
        const char c = code[k];
        if (c == '(' || c == '[' || c == '{') ++depth;
        else if (c == ')' || c == ']' || c == '}') --depth;
        else if (c == ',' && depth == 0) {
            out.push_back({start, k});
            start = k + 1;
        }
    }
    out.push_back({start, close});
    return out;
}

/// The string literals of a span, read from the text.
std::vector<std::string> Literals(const Source& s, Span span) {
    std::vector<std::string> out;
    for (std::size_t k = span.begin; k < span.end; ++k) {
        if (s.code[k] != '"') continue;
        std::size_t end = k + 1;
        while (end < span.end && s.code[end] != '"') ++end;
        out.push_back(s.text.substr(k + 1, end - k - 1));
        k = end;
    }
    return out;
}

/// The class whose body or member definition holds `pos`; empty when none can be told.
std::string EnclosingClass(const Source& s, std::size_t pos) {
    // The innermost class body around the position (inline members in headers, classes in .cpp files).
    static const std::regex head(R"(\b(?:class|struct)\s+([A-Za-z_]\w*)[^;{}()]*\{)");
    std::string inner;
    std::size_t innerStart = 0;
    for (auto it = std::sregex_iterator(s.code.begin(), s.code.begin() + static_cast<std::ptrdiff_t>(pos), head);
         it != std::sregex_iterator(); ++it) {
        const std::size_t open = static_cast<std::size_t>(it->position(0) + it->length(0) - 1);
        const std::size_t close = Closing(s.code, open);
        if (close != std::string::npos && close > pos && open >= innerStart) {
            inner = (*it)[1];
            innerStart = open;
        }
    }
    if (!inner.empty()) return inner;
    // Else the `Class::` of the member definition that starts last before it, at the line's start.
    static const std::regex definition(R"(^[A-Za-z_][\w:<>,*&\s]*?\b([A-Za-z_]\w*)::~?[A-Za-z_]\w*\s*\()");
    std::size_t lineStart = s.code.rfind('\n', pos);
    while (lineStart != std::string::npos) {
        const std::size_t from = lineStart + 1;
        const std::string line = s.code.substr(from, s.code.find('\n', from) - from);
        std::smatch m;
        if (std::regex_search(line, m, definition)) return m[1];
        if (lineStart == 0) break;
        lineStart = s.code.rfind('\n', lineStart - 1);
    }
    // Else the one type the file registers.
    static const std::regex registered(R"(\bPL_REGISTER(?:_ORDERED)?\(\s*([A-Za-z_][\w:]*))");
    std::set<std::string> types;
    for (auto it = std::sregex_iterator(s.code.begin(), s.code.end(), registered); it != std::sregex_iterator(); ++it)
        types.insert(LastPart((*it)[1]));
    return types.size() == 1 ? *types.begin() : std::string();
}

/// The type the last declaration of `variable` in `code` before `limit` names; empty when none.
std::optional<std::string> DeclaredIn(const std::string& code, const std::string& variable, std::size_t limit) {
    const std::string after = R"(\s*(?:[;=,){]|:(?!:)))";
    const std::regex ref(R"(\bRef\s*<\s*([A-Za-z_][\w:]*)\s*>\s*[*&]?\s*)" + variable + R"(\b)" + after);
    const std::regex pointer(R"(\b([A-Za-z_][\w:]*)\s*(?:\*+|&(?!&))\s*(?:const\s+)?)" + variable + R"(\b)" + after);
    const std::regex deduced(R"(\bauto\s*[*&]*\s*)" + variable + R"(\s*=\s*([^;]*))");
    static const std::regex templateArgument(R"(<\s*([A-Za-z_][\w:]*)\s*>)");
    static const std::set<std::string> notTypes{"return", "auto", "const", "delete", "new", "case", "else"};
    std::optional<std::string> found;
    long long at = -1;
    const auto end = code.begin() + static_cast<std::ptrdiff_t>(std::min(limit, code.size()));
    for (const std::regex* r : {&ref, &pointer})
        for (auto it = std::sregex_iterator(code.begin(), end, *r); it != std::sregex_iterator(); ++it)
            if (!notTypes.count((*it)[1]) && std::isupper(static_cast<unsigned char>(LastPart((*it)[1])[0])) &&
                it->position(0) > at) {
                at = it->position(0);
                found = LastPart((*it)[1]);
            }
    for (auto it = std::sregex_iterator(code.begin(), end, deduced); it != std::sregex_iterator(); ++it)
        if (it->position(0) > at) {
            at = it->position(0);
            const std::string init = (*it)[1];
            std::smatch m;
            found = std::regex_search(init, m, templateArgument) ? LastPart(m[1]) : std::string();
        }
    return found;
}

/// What `variable` holds, from the nearest declaration: in the file before the call, in the
/// file's header, else the one type every header that declares it agrees on.
std::string DeclaredType(const std::map<std::string, Source>& tree, const Source& s, const std::string& variable,
                         std::size_t pos) {
    if (auto t = DeclaredIn(s.code, variable, pos)) return *t;
    const std::filesystem::path header = std::filesystem::path(s.path).replace_extension(".h");
    if (auto it = tree.find(header.string()); it != tree.end() && it->first != s.path)
        if (auto t = DeclaredIn(it->second.code, variable, std::string::npos)) return *t;
    std::set<std::string> types;
    for (const auto& [path, other] : tree)
        if (std::filesystem::path(path).extension() == ".h")
            if (auto t = DeclaredIn(other.code, variable, std::string::npos)) types.insert(*t);
    return types.size() == 1 ? *types.begin() : std::string();
}

/// The object expression before `->` or `.` ending at `end`: the variable's name, "this", or
/// empty when it is a call's result.
std::string ReceiverVariable(const std::string& code, std::size_t end) {
    std::size_t k = end;
    while (k > 0 && std::isspace(static_cast<unsigned char>(code[k - 1]))) --k;
    if (k > 0 && code[k - 1] == ')') {
        // `x.get()->` is `x`; any other call's result has no declaration to read.
        int depth = 0;
        std::size_t open = k - 1;
        for (;; --open) {
            if (code[open] == ')') ++depth;
            else if (code[open] == '(' && --depth == 0) break;
            if (open == 0) return "";
        }
        std::size_t w = open;
        while (w > 0 && IsWordChar(code[w - 1])) --w;
        if (code.compare(w, open - w, "get") != 0 || w == 0 || code[w - 1] != '.') return "";
        return ReceiverVariable(code, w - 1);
    }
    std::size_t w = k;
    while (w > 0 && IsWordChar(code[w - 1])) --w;
    return code.substr(w, k - w);
}

/// Every literal name the files hand to a call by name, with the type that must register it.
std::vector<NameUse> FindNameUses(const SourceTree& files) {
    std::map<std::string, Source> tree;
    for (const auto& [path, text] : files) tree.emplace(path, Scrub(path, text));
    static const std::regex callByName(
        R"(\b(Invoke|InvokeRepeating|CancelInvoke|IsInvoking|StartCoroutine|SendMessage|OnCompleteMessage)\s*\()");
    std::vector<NameUse> uses;
    for (const auto& [path, s] : tree) {
        for (auto it = std::sregex_iterator(s.code.begin(), s.code.end(), callByName); it != std::sregex_iterator(); ++it) {
            const std::string call = (*it)[1];
            const std::size_t at = static_cast<std::size_t>(it->position(0));
            const std::size_t open = at + static_cast<std::size_t>(it->length(0)) - 1;
            const std::vector<Span> args = Arguments(s.code, open);
            // The name is the first argument holding literals; one holding a call is no name
            // but a routine made from a call, StartCoroutine(Fade("x")).
            std::size_t index = 0;
            while (index < args.size() && Literals(s, args[index]).empty()) ++index;
            if (index == args.size()) continue;
            const std::string argument = s.code.substr(args[index].begin, args[index].end - args[index].begin);
            if (argument.find('(') != std::string::npos) continue;

            NameUse use;
            use.file = path;
            use.line = LineOf(s.code, at);
            std::string variable;  // the receiver object's variable, "this" for the call's own object
            std::size_t prefix = at;
            while (prefix > 0 && std::isspace(static_cast<unsigned char>(s.code[prefix - 1]))) --prefix;
            const bool member = prefix >= 2 && s.code.compare(prefix - 2, 2, "->") == 0;
            const bool dot = !member && prefix >= 1 && s.code[prefix - 1] == '.';
            if (call == "SendMessage") {
                use.how = "sent to every component of an object";
            } else if (call == "OnCompleteMessage") {
                if (index == 0) use.how = "sent to every component of the tweened object";
                else {
                    variable = Trimmed(s.code.substr(args[index - 1].begin, args[index - 1].end - args[index - 1].begin));
                    while (!variable.empty() && (variable[0] == '*' || variable[0] == '&')) variable.erase(0, 1);
                    if (!std::all_of(variable.begin(), variable.end(), IsWordChar)) {
                        variable.clear();
                        use.how = "receiver of no declared type";
                    }
                }
            } else if (member || dot) {
                variable = ReceiverVariable(s.code, prefix - (member ? 2 : 1));
                if (variable.empty()) use.how = "receiver of no declared type";
            } else {
                variable = "this";
            }
            if (variable == "this") {
                use.receiver = EnclosingClass(s, at);
                use.how = use.receiver.empty() ? "enclosing class unknown" : "the calling class";
            } else if (!variable.empty()) {
                use.receiver = DeclaredType(tree, s, variable, at);
                use.how = use.receiver.empty() ? "'" + variable + "' of no declared type" : "'" + variable + "'";
            }
            use.call = call;
            if (!variable.empty() && variable != "this" && call != "OnCompleteMessage")
                use.call = variable + (dot ? "." : "->") + call;
            for (const std::string& name : Literals(s, args[index])) {
                use.name = name;
                uses.push_back(use);
            }
        }
    }
    return uses;
}

/// Why the use does not reach a registered method; empty when it does.
std::string Problem(const NameUse& use, const platform::TypeRegistry& registry) {
    const auto all = registry.All();
    const auto lastPart = [](const std::string& name) {
        const std::size_t dot = name.rfind('.');
        return dot == std::string::npos ? name : name.substr(dot + 1);
    };
    std::string receiver = use.receiver == "GameObject" ? "" : use.receiver;
    if (receiver.empty()) {
        for (const platform::TypeInfo* t : all)
            if (t->FindMethod(use.name)) return "";
        return "no registered type has a method '" + use.name + "' callable by name";
    }
    bool known = false;
    for (const platform::TypeInfo* t : all) {
        if (lastPart(t->name) != receiver) continue;
        known = true;
        if (t->FindMethod(use.name)) return "";
    }
    if (!known) return "the receiver's type " + receiver + " is not a registered type";
    return receiver + " and its bases register no method '" + use.name + "' (PL_METHODS)";
}

SourceTree ReadSourceTree(const std::filesystem::path& root) {
    SourceTree files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[std::filesystem::relative(entry.path(), root.parent_path()).string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

TEST(MethodNames, TheScanFindsEachLiteralNameAndTheTypeThatMustRegisterIt) {
    const SourceTree files{
        {"src/lamp/Lamp.h", R"src(#pragma once
class Lamp : public platform::Behaviour {
    PL_COMPONENT(Lamp, Behaviour)
    Ref<HUD> hud;
    void Blink() { InvokeRepeating("Blink", 0, 1); }
};
class Switch;
)src"},
        {"src/lamp/Lamp.cpp", R"src(#include "lamp/Lamp.h"
PL_REGISTER(Lamp)
void Lamp::OnEnable() { Invoke("TurnOn", 1.0f); }
// Invoke("Commented", 1.0f);
/* CancelInvoke("AlsoCommented"); */
void Lamp::Flicker(bool on) {
    const char* text = "Invoke(\"InAString\", 1.0f)";
    StartCoroutine(Fade("NotAName"));
    CancelInvoke(on ? "TurnOn" : "TurnOff");
    hud->Invoke("ShowPopup", 2.0f);
    if (Switch* s = FindSwitch()) s->Invoke("Flip", 0);
    auto* g = FindObjectOfType<Gauge>();
    g->IsInvoking("Fill");
    gauge.get()->CancelInvoke("Empty");
    Make()->Invoke("Whatever", 0);
    gameObject().SendMessage("Ping");
    Tween::Move(transform(), {}, 1).OnCompleteMessage(*this, "Done");
    Tween::Move(transform(), {}, 1).OnCompleteMessage("Landed");
}
)src"},
        {"src/gauge/Gauge.h", "class Panel { Ref<Gauge> gauge; };\n"},
    };
    struct Expected {
        int line;
        const char* name;
        const char* receiver;
    };
    const std::vector<Expected> expected{
        {3, "TurnOn", "Lamp"},   {9, "TurnOn", "Lamp"},     {9, "TurnOff", "Lamp"}, {10, "ShowPopup", "HUD"},
        {11, "Flip", "Switch"},  {13, "Fill", "Gauge"},     {14, "Empty", "Gauge"}, {15, "Whatever", ""},
        {16, "Ping", ""},        {17, "Done", "Lamp"},      {18, "Landed", ""},
    };
    std::vector<NameUse> uses = FindNameUses(files);
    std::vector<NameUse> inCpp, inHeader;
    for (const NameUse& u : uses) (u.file == "src/lamp/Lamp.cpp" ? inCpp : inHeader).push_back(u);
    ASSERT_EQ(inHeader.size(), 1u);
    EXPECT_EQ(inHeader[0].name, "Blink");
    EXPECT_EQ(inHeader[0].receiver, "Lamp") << "an inline member's class";
    ASSERT_EQ(inCpp.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(inCpp[i].Where());
        EXPECT_EQ(inCpp[i].line, expected[i].line);
        EXPECT_EQ(inCpp[i].name, expected[i].name);
        EXPECT_EQ(inCpp[i].receiver, expected[i].receiver) << inCpp[i].how;
    }
    EXPECT_EQ(inCpp[3].call, "hud->Invoke");
}

TEST(MethodNames, ANameMustBeRegisteredByTheReceiversTypeOrItsBases) {
    const platform::TypeRegistry& registry = platform::TypeRegistry::Get();
    struct Case {
        const char* name;
        const char* receiver;
        bool resolves;
    };
    const Case cases[] = {
        {"DistractEnd", "WayPointMovement", true},
        {"DistractEnd", "GameManager", false},     // a method of another type
        {"DistractEn", "WayPointMovement", false},  // misspelt
        {"StartCoroutine", "Behaviour", false},     // not callable by name
        {"DistractEnd", "", true},                  // any registered type
        {"DistractEn", "", false},
        {"DistractEnd", "GameObject", true},        // sent to the object's components
        {"DistractEnd", "NoSuchType", false},
    };
    for (const Case& c : cases) {
        NameUse use;
        use.name = c.name;
        use.receiver = c.receiver;
        EXPECT_EQ(Problem(use, registry).empty(), c.resolves) << c.name << " on '" << c.receiver << "'";
    }
}

TEST(MethodNames, EveryLiteralNameInTheGameSourceIsARegisteredMethodOfItsReceiver) {
    const std::vector<NameUse> uses = FindNameUses(ReadSourceTree(std::filesystem::path(PRANKLORE_SOURCE_DIR) / "src"));
    ASSERT_FALSE(uses.empty()) << "no call by name found under " << PRANKLORE_SOURCE_DIR << "/src";
    std::string problems;
    for (const NameUse& use : uses)
        if (std::string why = Problem(use, platform::TypeRegistry::Get()); !why.empty())
            problems += use.Where() + " [receiver: " + use.how + "]: " + why + "\n";
    EXPECT_TRUE(problems.empty()) << problems;
}

}  // namespace

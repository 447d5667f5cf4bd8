/*
 * Converts the plain field types, the small float records and object references between JSON and
 * C++ values. A Read that fails reports through the ReadContext and returns false, which lets the
 * list and record codecs built on these go on and gather further faults. Vectors, colours and
 * rectangles share ReadFloats, and rotations pass through Euler angles. References are split into
 * a type-blind part here and the type test in the header's template.
 */
#include "platform/core/Codecs.h"

#include <cmath>
#include <limits>
#include <string>

namespace platform {

bool Codec<bool>::Read(const Json& j, bool& v, ReadContext& c) {
    if (!j.is_boolean()) return c.Fail("expected true or false"), false;
    v = j.get<bool>();
    return true;
}
Json Codec<bool>::Write(const bool& v) { return v; }

bool Codec<int>::Read(const Json& j, int& v, ReadContext& c) {
    if (j.is_number_integer()) {
        // Read as signed, a number past the signed range would wrap around into it.
        const auto n = j.get<long long>();
        // The unsigned value is tested first: 18446744073709551615 read as signed is -1, which
        // would pass the range test by itself.
        if ((j.is_number_unsigned() && j.get<unsigned long long>() > std::numeric_limits<int>::max()) ||
            n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
            return c.Fail("integer out of range"), false;
        v = static_cast<int>(n);
        return true;
    }
    if (j.is_number_float()) {
        const double d = j.get<double>();
        // A float counts when it has no fraction and its size is below 2^31, so that the cast
        // fits: 1e3 gives 1000, while 2.5 falls through to the failure below.
        if (std::floor(d) == d && std::fabs(d) < 2147483648.0) {
            v = static_cast<int>(d);
            return true;
        }
    }
    return c.Fail("expected an integer"), false;
}
Json Codec<int>::Write(const int& v) { return v; }

bool Codec<float>::Read(const Json& j, float& v, ReadContext& c) {
    std::string problem;
    if (!JsonToFloat(j, v, &problem)) return c.Fail(problem), false;
    return true;
}
Json Codec<float>::Write(const float& v) { return v; }

bool Codec<double>::Read(const Json& j, double& v, ReadContext& c) {
    if (!j.is_number() || !std::isfinite(j.get<double>())) return c.Fail("expected a number"), false;
    v = j.get<double>();
    return true;
}
Json Codec<double>::Write(const double& v) { return v; }

bool Codec<std::string>::Read(const Json& j, std::string& v, ReadContext& c) {
    if (!j.is_string()) return c.Fail("expected a text"), false;
    v = j.get<std::string>();
    return true;
}
Json Codec<std::string>::Write(const std::string& v) { return v; }

namespace {
// Fills N consecutive floats from `out`, storing each as it is read: [1, 2, "x"] fails with the
// first two already stored.
template <int N>
bool ReadFloats(const Json& j, float* out, ReadContext& c, const char* what) {
    if (!j.is_array() || j.size() != N) return c.Fail(std::string("expected ") + what), false;
    for (int i = 0; i < N; ++i) {
        if (!j[i].is_number()) return c.Fail(std::string("expected ") + what), false;
        std::string problem;
        if (!JsonToFloat(j[i], out[i], &problem)) {
            // The scope must still be open when Fail runs, so that the fault is reported at the
            // element's index and not at the whole list.
            ReadContext::FieldScope scope(c, std::to_string(i), true);
            return c.Fail(problem), false;
        }
    }
    return true;
}
}  // namespace

bool Codec<Vector2>::Read(const Json& j, Vector2& v, ReadContext& c) { return ReadFloats<2>(j, &v.x, c, "[x, y]"); }
Json Codec<Vector2>::Write(const Vector2& v) { return Json::array({v.x, v.y}); }

bool Codec<Vector3>::Read(const Json& j, Vector3& v, ReadContext& c) {
    return ReadFloats<3>(j, &v.x, c, "[x, y, z]");
}
Json Codec<Vector3>::Write(const Vector3& v) { return Json::array({v.x, v.y, v.z}); }

bool Codec<Quaternion>::Read(const Json& j, Quaternion& v, ReadContext& c) {
    Vector3 e;
    if (!ReadFloats<3>(j, &e.x, c, "Euler angles [x, y, z]")) return false;
    // Converted only once all three angles are read, so a failed read leaves `v` as it was.
    v = Quat::Euler(e);
    return true;
}
Json Codec<Quaternion>::Write(const Quaternion& v) { return Codec<Vector3>::Write(Quat::EulerAngles(v)); }

bool Codec<Color>::Read(const Json& j, Color& v, ReadContext& c) {
    // Three numbers mean an opaque colour. Any other length goes to the four-number reader, whose
    // own length test reports it.
    if (j.is_array() && j.size() == 3) {
        v.a = 1;
        return ReadFloats<3>(j, &v.r, c, "[r, g, b] or [r, g, b, a]");
    }
    return ReadFloats<4>(j, &v.r, c, "[r, g, b] or [r, g, b, a]");
}
Json Codec<Color>::Write(const Color& v) { return Json::array({v.r, v.g, v.b, v.a}); }

bool Codec<Rect>::Read(const Json& j, Rect& v, ReadContext& c) {
    return ReadFloats<4>(j, &v.x, c, "[x, y, width, height]");
}
Json Codec<Rect>::Write(const Rect& v) { return Json::array({v.x, v.y, v.width, v.height}); }

namespace detail {

Object* ReadRefTarget(const Json& j, ReadContext& c) {
    const auto ref = j.find("ref");  // end() for anything but an object
    if (ref == j.end() || j.size() != 1 || !(ref->is_number_integer() || ref->is_string()))
        return c.Fail("expected a reference {\"ref\": \"Path/To/Object\"}, {\"ref\": id} or null"), nullptr;
    // A text is a path and a whole number is an id. ResolvePath's null is passed on without a
    // further message.
    if (ref->is_string()) return c.ResolvePath(ref->get_ref<const std::string&>());
    const long long id = ref->get<long long>();
    Object* target = c.Resolve(id);
    if (!target) return c.Fail("dangling reference: no object or component has id " + std::to_string(id)), nullptr;
    return target;
}

// `j` must already have passed ReadRefTarget, since a const lookup of "ref" needs the key to
// exist.
bool FailRefType(const Json& j, const Object* target, ReadContext& c) {
    return c.Fail("reference " + j["ref"].dump() + " (" + DescribeObject(target) + ") is not of the field's type"),
           false;
}

Json WriteRef(const Object* o) {
    if (!o) return nullptr;
    return Json{{"ref", o->GetInstanceID()}, {"name", DescribeObject(o)}};
}

}  // namespace detail
}  // namespace platform

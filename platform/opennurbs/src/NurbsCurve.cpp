// Structure of a NURBS curve: memory, control points, weights and knots.
#include "opennurbs/NurbsCurve.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "opennurbs/TextLog.h"

namespace
{
// Resizes the block with onrealloc, keeping the existing values. A null result for a positive
// count becomes std::bad_alloc, so a non-empty request never hands back a null buffer.
double* Allocate(double* memory, int count)
{
    void* grown = onrealloc(memory, sizeof(double) * static_cast<size_t>(count));
    if (!grown && count > 0)
        throw std::bad_alloc();
    return static_cast<double*>(grown);
}
} // namespace

// Create reports bad arguments only through its return value, which a constructor cannot pass on,
// so IsValid is how a caller detects a curve that was not created.
ON_NurbsCurve::ON_NurbsCurve(int dimension, bool is_rational, int order, int cv_count)
{
    Create(dimension, is_rational, order, cv_count);
}

ON_NurbsCurve::ON_NurbsCurve(const ON_NurbsCurve& other) : ON_Curve(other)
{
    *this = other;
}

ON_NurbsCurve::ON_NurbsCurve(ON_NurbsCurve&& other) noexcept : ON_Curve(other)
{
    *this = std::move(other);
}

ON_NurbsCurve& ON_NurbsCurve::operator=(const ON_NurbsCurve& other)
{
    if (this == &other)
        return *this;
    // A source without knot or control point memory copies only its sizes. This curve then owns no
    // memory, and IsValid rejects it.
    if (!other.m_knot || !other.m_cv || other.m_order < 2 || other.m_cv_count < 1)
    {
        Destroy();
        m_dim = other.m_dim;
        m_is_rat = other.m_is_rat;
        m_order = other.m_order;
        m_cv_count = other.m_cv_count;
        return *this;
    }
    // Capacity is reserved before any size changes. If Allocate throws, the old sizes still
    // describe the arrays, which have only grown.
    const int knot_count = other.KnotCount();
    const int cv_size = other.CVSize();
    ReserveKnotCapacity(knot_count);
    ReserveCVCapacity(cv_size * other.m_cv_count);
    m_dim = other.m_dim;
    m_is_rat = other.m_is_rat;
    m_order = other.m_order;
    m_cv_count = other.m_cv_count;
    // The copy is packed with stride equal to the control point size, even when the source uses a
    // wider stride. That is why control points are copied one at a time.
    m_cv_stride = cv_size;
    std::memcpy(m_knot, other.m_knot, sizeof(double) * static_cast<size_t>(knot_count));
    for (int i = 0; i < m_cv_count; ++i)
        std::memcpy(m_cv + i * cv_size, other.m_cv + i * other.m_cv_stride, sizeof(double) * cv_size);
    return *this;
}

ON_NurbsCurve& ON_NurbsCurve::operator=(ON_NurbsCurve&& other) noexcept
{
    if (this == &other)
        return *this;
    // The arrays are released first and the source's pointers are taken over. The source is then
    // left in the same empty state Destroy leaves, so its destructor frees nothing.
    onfree(m_knot);
    onfree(m_cv);
    m_dim = other.m_dim;
    m_is_rat = other.m_is_rat;
    m_order = other.m_order;
    m_cv_count = other.m_cv_count;
    m_knot_capacity = other.m_knot_capacity;
    m_knot = other.m_knot;
    m_cv_stride = other.m_cv_stride;
    m_cv_capacity = other.m_cv_capacity;
    m_cv = other.m_cv;
    other.m_knot = other.m_cv = nullptr;
    other.m_knot_capacity = other.m_cv_capacity = 0;
    other.m_dim = other.m_is_rat = other.m_order = other.m_cv_count = other.m_cv_stride = 0;
    return *this;
}

ON_NurbsCurve::~ON_NurbsCurve()
{
    onfree(m_knot);
    onfree(m_cv);
}

bool ON_NurbsCurve::Create(int dimension, bool is_rational, int order, int cv_count)
{
    // A curve needs at least order control points, and there are order + cv_count - 2 knots; for
    // example, order 4 with 6 points gives 8 knots.
    if (dimension < 1 || order < 2 || cv_count < order)
        return false;
    const int cv_size = dimension + (is_rational ? 1 : 0);
    ReserveKnotCapacity(order + cv_count - 2);
    ReserveCVCapacity(cv_size * cv_count);
    m_dim = dimension;
    m_is_rat = is_rational ? 1 : 0;
    m_order = order;
    m_cv_count = cv_count;
    m_cv_stride = cv_size;
    // Knots and coordinates start at zero, so the curve is not valid until increasing knots are
    // set. Each rational weight starts at 1, in the last slot of its control point.
    std::fill(m_knot, m_knot + KnotCount(), 0.0);
    std::fill(m_cv, m_cv + cv_size * cv_count, 0.0);
    if (m_is_rat)
        for (int i = 0; i < cv_count; ++i)
            m_cv[i * cv_size + dimension] = 1.0;
    return true;
}

bool ON_NurbsCurve::CreateClampedUniformNurbs(int dimension, int order, int point_count,
                                              const ON_3dPoint* points, double knot_delta)
{
    if (dimension < 1 || order < 2 || point_count < order || !points || !(knot_delta > 0.0) ||
        !ON_IsValid(knot_delta))
        return false;
    // The curve is built in a local object and moved in only on success, so a failed call leaves
    // this curve unchanged.
    ON_NurbsCurve result;
    if (!result.Create(dimension, false, order, point_count))
        return false;
    for (int i = 0; i < point_count; ++i)
        result.SetCV(i, points[i]);
    // order-1 equal knots at each end, unit steps in between.
    const int knot_count = result.KnotCount();
    for (int k = 0; k < knot_count; ++k)
    {
        // Example: order 3, 4 points gives 5 knots, with k - 1 clamped to [0, 2]. That yields
        // steps 0,0,1,2,2, so the knots are 0,0,1,2,2 times knot_delta, with two equal knots at
        // each end.
        const int step = std::clamp(k - (order - 2), 0, point_count - order + 1);
        result.m_knot[k] = step * knot_delta;
    }
    *this = std::move(result);
    return true;
}

void ON_NurbsCurve::Destroy()
{
    onfree(m_knot);
    onfree(m_cv);
    m_knot = m_cv = nullptr;
    m_knot_capacity = m_cv_capacity = 0;
    m_dim = m_is_rat = m_order = m_cv_count = m_cv_stride = 0;
}

bool ON_NurbsCurve::ReserveKnotCapacity(int capacity)
{
    // Capacity only grows, and a smaller request keeps the larger block. The result is always true
    // because allocation failure throws instead of returning.
    if (capacity > m_knot_capacity)
    {
        m_knot = Allocate(m_knot, capacity);
        m_knot_capacity = capacity;
    }
    return true;
}

bool ON_NurbsCurve::ReserveCVCapacity(int capacity)
{
    if (capacity > m_cv_capacity)
    {
        m_cv = Allocate(m_cv, capacity);
        m_cv_capacity = capacity;
    }
    return true;
}

double* ON_NurbsCurve::CV(int i) const
{
    // Control points lie m_cv_stride doubles apart. An out-of-range index or missing memory gives
    // null, which every accessor below tests before touching the array.
    return (m_cv && i >= 0 && i < m_cv_count) ? m_cv + static_cast<size_t>(i) * m_cv_stride : nullptr;
}

double ON_NurbsCurve::Knot(int i) const
{
    // An out-of-range index yields 0.0, which cannot be told apart from a real zero knot.
    return (m_knot && i >= 0 && i < KnotCount()) ? m_knot[i] : 0.0;
}

bool ON_NurbsCurve::SetKnot(int i, double value)
{
    if (!m_knot || i < 0 || i >= KnotCount())
        return false;
    m_knot[i] = value;
    return true;
}

int ON_NurbsCurve::KnotMultiplicity(int i) const
{
    if (!m_knot || i < 0 || i >= KnotCount())
        return 0;
    // Counts the run of exactly equal neighbours around i. With knots 0,0,1,2,2 and i = 4, first
    // becomes 3 and last stays 4, giving 2.
    int first = i, last = i;
    while (first > 0 && m_knot[first - 1] == m_knot[i])
        --first;
    while (last + 1 < KnotCount() && m_knot[last + 1] == m_knot[i])
        ++last;
    return last - first + 1;
}

bool ON_NurbsCurve::SetCV(int i, const ON_3dPoint& point)
{
    double* cv = CV(i);
    if (!cv)
        return false;
    // The existing weight is kept and the stored coordinates are weighted by it. With weight 2,
    // the point (1,2,3) is stored as (2,4,6,2). A zero weight is replaced by 1.
    double w = m_is_rat ? cv[m_dim] : 1.0;
    if (w == 0.0)
        w = 1.0;
    for (int k = 0; k < m_dim && k < 3; ++k)
        cv[k] = w * point[k];
    for (int k = 3; k < m_dim; ++k)
        cv[k] = 0.0;
    if (m_is_rat)
        cv[m_dim] = w;
    return true;
}

bool ON_NurbsCurve::SetCV(int i, const ON_4dPoint& point)
{
    double* cv = CV(i);
    if (!cv)
        return false;
    const double h[4] = {point.x, point.y, point.z, point.w};
    // For a rational curve the 4d point is stored as given, already weighted. For a non-rational
    // curve it is divided through by w to get the Euclidean point.
    if (m_is_rat)
    {
        for (int k = 0; k < m_dim && k < 3; ++k)
            cv[k] = h[k];
        cv[m_dim] = point.w;
    }
    else
    {
        // A non-rational curve takes the Euclidean point.
        if (point.w == 0.0)
            return false;
        for (int k = 0; k < m_dim && k < 3; ++k)
            cv[k] = h[k] / point.w;
    }
    return true;
}

bool ON_NurbsCurve::GetCV(int i, ON_3dPoint& point) const
{
    const double* cv = CV(i);
    if (!cv)
        return false;
    // Returns the Euclidean point by dividing by the weight. A zero weight has no Euclidean point,
    // so the call fails and the output is left untouched.
    const double w = m_is_rat ? cv[m_dim] : 1.0;
    if (w == 0.0)
        return false;
    ON_3dPoint p;
    for (int k = 0; k < m_dim && k < 3; ++k)
        p[k] = cv[k] / w;
    point = p;
    return true;
}

bool ON_NurbsCurve::GetCV(int i, ON_4dPoint& point) const
{
    const double* cv = CV(i);
    if (!cv)
        return false;
    // Returns the stored homogeneous coordinates. The weight is 1 for a non-rational curve, and
    // coordinates beyond the third are dropped.
    ON_4dPoint p(0.0, 0.0, 0.0, m_is_rat ? cv[m_dim] : 1.0);
    double* h[3] = {&p.x, &p.y, &p.z};
    for (int k = 0; k < m_dim && k < 3; ++k)
        *h[k] = cv[k];
    point = p;
    return true;
}

double ON_NurbsCurve::Weight(int i) const
{
    const double* cv = CV(i);
    // An index out of range gives 1, the same as any control point of a non-rational curve.
    return (cv && m_is_rat) ? cv[m_dim] : 1.0;
}

bool ON_NurbsCurve::SetWeight(int i, double weight)
{
    if (!CV(i) || !ON_IsValid(weight))
        return false;
    if (!m_is_rat)
    {
        // A weight of 1 already holds for a non-rational curve. Any other weight first converts
        // the whole curve to rational form.
        if (weight == 1.0)
            return true;
        MakeRational();
    }
    double* cv = CV(i);
    const double old = cv[m_dim];
    // The weighted coordinates are rescaled so the Euclidean point stays put. Going from weight 1
    // to 2 doubles them. A zero old weight leaves them unscaled.
    const double scale = (old != 0.0) ? weight / old : 1.0;
    for (int k = 0; k < m_dim; ++k)
        cv[k] *= scale;
    cv[m_dim] = weight;
    return true;
}

bool ON_NurbsCurve::MakeRational()
{
    if (m_is_rat)
        return true;
    if (!m_cv || m_cv_count < 1)
        return false;
    const int new_size = m_dim + 1;
    // A fresh block is needed because every control point grows by one slot. Each point is copied
    // and given weight 1, so the curve's shape does not change.
    double* cv = static_cast<double*>(onmalloc(sizeof(double) * static_cast<size_t>(new_size * m_cv_count)));
    if (!cv)
        throw std::bad_alloc();
    for (int i = 0; i < m_cv_count; ++i)
    {
        std::memcpy(cv + i * new_size, m_cv + i * m_cv_stride, sizeof(double) * m_dim);
        cv[i * new_size + m_dim] = 1.0;
    }
    onfree(m_cv);
    m_cv = cv;
    m_cv_capacity = new_size * m_cv_count;
    m_cv_stride = new_size;
    m_is_rat = 1;
    return true;
}

bool ON_NurbsCurve::MakeNonRational()
{
    if (!m_is_rat)
        return true;
    if (!m_cv || m_cv_count < 1)
        return false;
    // Dropping weights keeps the same curve only when all weights are equal and nonzero, e.g.
    // 2,2,2. Differing weights make the call fail with no change.
    const double w = Weight(0);
    for (int i = 1; i < m_cv_count; ++i)
        if (Weight(i) != w)
            return false;
    if (w == 0.0)
        return false;
    // Compacts in place. Control point i moves from i*stride to i*m_dim, never to a higher
    // address, so each value is read before any write can overwrite it.
    for (int i = 0; i < m_cv_count; ++i)
    {
        const double* from = m_cv + i * m_cv_stride;
        double* to = m_cv + i * m_dim;
        for (int k = 0; k < m_dim; ++k)
            to[k] = from[k] / w;
    }
    m_cv_stride = m_dim;
    m_is_rat = 0;
    return true;
}

bool ON_NurbsCurve::IsValid(ON_TextLog* text_log) const
{
    // Logs the reason when a log is given and returns false, so each check can report and stop in
    // one statement.
    auto fail = [text_log](const char* why)
    {
        if (text_log)
            text_log->Print("ON_NurbsCurve: %s\n", why);
        return false;
    };
    if (m_dim < 1 || m_order < 2 || m_cv_count < m_order)
        return fail("needs dimension >= 1, order >= 2 and cv_count >= order.");
    if (!m_knot || !m_cv || m_cv_stride < CVSize())
        return fail("knot or control point memory is missing.");
    const int knot_count = KnotCount();
    for (int k = 0; k < knot_count; ++k)
        if (!ON_IsValid(m_knot[k]) || (k > 0 && m_knot[k] < m_knot[k - 1]))
            return fail("knots are not valid and non-decreasing.");
    // No knot of multiplicity order or more (each span's support is not empty).
    for (int k = 0; k + m_order - 1 < knot_count; ++k)
        if (!(m_knot[k] < m_knot[k + m_order - 1]))
            return fail("a knot has multiplicity of order or more.");
    // The first and last spans must be non-empty, so that both ends of Domain lie on real spans.
    if (!(m_knot[m_order - 2] < m_knot[m_order - 1]) || !(m_knot[m_cv_count - 2] < m_knot[m_cv_count - 1]))
        return fail("the first or last span is empty.");
    for (int i = 0; i < m_cv_count; ++i)
    {
        const double* cv = CV(i);
        for (int k = 0; k < CVSize(); ++k)
            if (!ON_IsValid(cv[k]))
                return fail("a control point is not valid.");
    }
    return true;
}

ON_BoundingBox ON_NurbsCurve::BoundingBox() const
{
    // The box encloses the control points. With positive weights this also encloses the curve,
    // though usually not tightly. Points whose weight is zero are skipped because GetCV fails for
    // them.
    ON_BoundingBox box;
    bool first = true;
    for (int i = 0; i < m_cv_count; ++i)
    {
        ON_3dPoint p;
        if (GetCV(i, p))
        {
            box.Set(p, !first);
            first = false;
        }
    }
    return box;
}

ON_Interval ON_NurbsCurve::Domain() const
{
    if (!m_knot || m_order < 2 || m_cv_count < m_order)
        return {};
    // The domain runs from knot order-2 to knot cv_count-1. For order 3 with knots 0,0,1,2,2 that
    // is [0, 2].
    return {m_knot[m_order - 2], m_knot[m_cv_count - 1]};
}

bool ON_NurbsCurve::SetDomain(double t0, double t1)
{
    const ON_Interval old = Domain();
    if (!(t0 < t1) || !ON_IsValid(t0) || !ON_IsValid(t1) || !old.IsIncreasing())
        return false;
    if (old[0] == t0 && old[1] == t1)
        return true;
    // An affine map. Changing [0,2] to [10,14] gives scale 2, so knot 1 becomes 12. The ends are
    // assigned exactly so rounding cannot move them.
    const double scale = (t1 - t0) / old.Length();
    const int knot_count = KnotCount();
    for (int k = 0; k < knot_count; ++k)
    {
        // The domain ends map exactly onto t0 and t1.
        if (m_knot[k] == old[0])
            m_knot[k] = t0;
        else if (m_knot[k] == old[1])
            m_knot[k] = t1;
        else
            m_knot[k] = t0 + (m_knot[k] - old[0]) * scale;
    }
    return true;
}

int ON_NurbsCurve::SpanCount() const
{
    if (!m_knot || m_order < 2 || m_cv_count < m_order)
        return 0;
    int spans = 0;
    // Counts only the non-empty intervals inside the domain. Knots 0,0,1,2,2 with order 3 give the
    // spans [0,1] and [1,2], so 2.
    for (int k = m_order - 2; k < m_cv_count - 1; ++k)
        if (m_knot[k] < m_knot[k + 1])
            ++spans;
    return spans;
}

bool ON_NurbsCurve::GetSpanVector(double* span_vector) const
{
    if (!span_vector || SpanCount() < 1)
        return false;
    int n = 0;
    // Writes SpanCount()+1 values, the start of the domain followed by each span's end, so the
    // caller must supply that many entries.
    span_vector[n++] = m_knot[m_order - 2];
    for (int k = m_order - 2; k < m_cv_count - 1; ++k)
        if (m_knot[k] < m_knot[k + 1])
            span_vector[n++] = m_knot[k + 1];
    return true;
}

bool ON_NurbsCurve::Reverse()
{
    if (!m_knot || !m_cv || m_cv_count < 1)
        return false;
    const int cv_size = CVSize();
    for (int i = 0, j = m_cv_count - 1; i < j; ++i, --j)
        for (int k = 0; k < cv_size; ++k)
            std::swap(m_cv[i * m_cv_stride + k], m_cv[j * m_cv_stride + k]);
    const int knot_count = KnotCount();
    std::reverse(m_knot, m_knot + knot_count);
    // Reversing and negating the knots keeps them non-decreasing. The domain [a, b] becomes [-b,
    // -a], e.g. [0,2] becomes [-2,0].
    for (int k = 0; k < knot_count; ++k)
        m_knot[k] = -m_knot[k];
    return true;
}

int ON_NurbsCurve::GetNurbForm(ON_NurbsCurve& nurbs, double) const
{
    // The curve already has NURBS form, so it is copied as is. The tolerance plays no part, and
    // the result is always 1.
    if (&nurbs != this)
        nurbs = *this;
    return 1;
}

#pragma once
// A parameter interval [m_t[0], m_t[1]]; it may be decreasing.
#include "opennurbs/Constants.h"
#include "opennurbs/Export.h"

class ON_CLASS ON_Interval
{
public:
    double m_t[2] = {0.0, 0.0};

    ON_Interval() = default;
    ON_Interval(double t0, double t1) : m_t{t0, t1} {}

    double& operator[](int i) { return m_t[i == 0 ? 0 : 1]; }
    double operator[](int i) const { return m_t[i == 0 ? 0 : 1]; }
    void Set(double t0, double t1) { m_t[0] = t0, m_t[1] = t1; }
    double Min() const { return m_t[0] <= m_t[1] ? m_t[0] : m_t[1]; }
    double Max() const { return m_t[0] <= m_t[1] ? m_t[1] : m_t[0]; }
    double Mid() const { return 0.5 * (m_t[0] + m_t[1]); }
    // Signed length m_t[1] - m_t[0].
    double Length() const { return m_t[1] - m_t[0]; }
    bool IsValid() const { return ON_IsValid(m_t[0]) && ON_IsValid(m_t[1]); }
    bool IsIncreasing() const { return m_t[0] < m_t[1] && IsValid(); }
    bool IsDecreasing() const { return m_t[0] > m_t[1] && IsValid(); }
    bool IsSingleton() const { return m_t[0] == m_t[1] && IsValid(); }
    // The parameter at a normalised position: 0 gives m_t[0], 1 gives m_t[1].
    double ParameterAt(double s) const { return (1.0 - s) * m_t[0] + s * m_t[1]; }
    // The normalised position of t; for an empty interval 0 at m_t[0], else unset.
    double NormalizedParameterAt(double t) const;
    bool Includes(double t) const { return Min() <= t && t <= Max(); }
    void Swap()
    {
        const double t = m_t[0];
        m_t[0] = m_t[1], m_t[1] = t;
    }
    // [a, b] becomes [-b, -a].
    void Reverse()
    {
        const double t = m_t[0];
        m_t[0] = -m_t[1], m_t[1] = -t;
    }
    bool operator==(const ON_Interval& o) const { return m_t[0] == o.m_t[0] && m_t[1] == o.m_t[1]; }
    bool operator!=(const ON_Interval& o) const { return !(*this == o); }
};

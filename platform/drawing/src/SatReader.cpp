#include "SatReader.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

namespace
{
struct Record
{
    long index = 0;
    std::string name;
    std::vector<std::string> tokens; // after the name, without the closing '#'
};

bool isInteger(const std::string& token)
{
    if (token.empty())
        return false;
    size_t i = (token[0] == '-' || token[0] == '+') ? 1 : 0;
    if (i == token.size())
        return false;
    for (; i < token.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(token[i])))
            return false;
    return true;
}

bool isPointer(const std::string& token)
{
    return token.size() > 1 && token[0] == '$' && isInteger(token.substr(1));
}

long pointerTarget(const std::string& token)
{
    return std::strtol(token.c_str() + 1, nullptr, 10);
}

// Splits the text after the header into whitespace-separated tokens; "@N text" strings stay
// one token however many spaces or '#' they hold.
bool tokenize(const std::string& text, size_t pos, std::vector<std::string>& tokens)
{
    const size_t size = text.size();
    while (pos < size)
    {
        while (pos < size && std::isspace(static_cast<unsigned char>(text[pos])))
            ++pos;
        if (pos >= size)
            break;
        size_t end = pos;
        while (end < size && !std::isspace(static_cast<unsigned char>(text[end])))
            ++end;
        std::string token = text.substr(pos, end - pos);
        if (token.size() > 1 && token[0] == '@' && isInteger(token.substr(1)))
        {
            const long length = std::strtol(token.c_str() + 1, nullptr, 10);
            if (length < 0 || end + 1 + static_cast<size_t>(length) > size)
                return false;
            token = text.substr(pos, end + 1 + static_cast<size_t>(length) - pos);
            end = end + 1 + static_cast<size_t>(length);
        }
        tokens.push_back(token);
        pos = end;
    }
    return true;
}

std::vector<std::string> pointersOf(const Record& record)
{
    std::vector<std::string> result;
    for (const auto& token : record.tokens)
        if (isPointer(token))
            result.push_back(token);
    return result;
}

// The numbers after the last pointer of a record (the geometry of a surface).
std::vector<double> trailingNumbers(const Record& record)
{
    std::vector<double> numbers;
    for (const auto& token : record.tokens)
    {
        if (isPointer(token))
        {
            numbers.clear();
            continue;
        }
        char* end = nullptr;
        const double value = std::strtod(token.c_str(), &end);
        if (end && *end == '\0' && !token.empty())
            numbers.push_back(value);
        else if (!numbers.empty())
            break;
    }
    return numbers;
}

bool has(const Record& record, const char* word)
{
    return std::find(record.tokens.begin(), record.tokens.end(), word) != record.tokens.end();
}
// The three header lines: version, record count, body count and flags; the product line; the
// units line. They are checked here and copied into every body's own text.
struct Header
{
    long version = 0;
    long recordCount = 0;
    long flags = 0;
    std::string productLine;
    std::string unitsLine;
    size_t end = 0; // where the records begin
};

bool readHeader(const std::string& text, Header& header)
{
    std::istringstream lines(text);
    std::string line1;
    if (!std::getline(lines, line1) || !std::getline(lines, header.productLine) ||
        !std::getline(lines, header.unitsLine))
        return false;
    std::istringstream first(line1);
    long bodyCount = 0;
    if (!(first >> header.version >> header.recordCount >> bodyCount >> header.flags) ||
        header.version < 100 || header.version > 1000000)
        return false;
    std::istringstream units(header.unitsLine);
    double unit = 0.0, resabs = 0.0, resnor = 0.0;
    if (!(units >> unit >> resabs >> resnor))
        return false;
    header.end = line1.size() + header.productLine.size() + header.unitsLine.size() + 3;
    return true;
}

bool isEndMarker(const std::string& token)
{
    return token == "End-of-ACIS-data" || token == "End-of-ASM-data" ||
           token == "Begin-of-ACIS-History-Data" || token == "Begin-of-ASM-History-Data";
}

// Groups the tokens into records up to the end marker. A record starts with its name, or with
// "-N" giving its index; without one it takes the index after the previous record's. It ends
// with "#", alone or at the end of a token that is no string.
OdResult readRecords(const std::vector<std::string>& tokens, std::map<long, Record>& records)
{
    bool ended = false;
    long nextIndex = 0;
    Record current;
    bool open = false;
    for (const auto& token : tokens)
    {
        if (!open && isEndMarker(token))
        {
            ended = true;
            break;
        }
        if (!open)
        {
            current = Record();
            if (token.size() > 1 && token[0] == '-' && isInteger(token))
            {
                // Read as the number after the sign: negating the whole would overflow for the
                // most negative number. No file holds more records than an int counts.
                errno = 0;
                current.index = std::strtol(token.c_str() + 1, nullptr, 10);
                if (errno == ERANGE || current.index > INT_MAX)
                    return eNotAnAcisFile;
                nextIndex = current.index;
                open = true;
                current.name.clear();
                continue;
            }
            current.index = nextIndex;
            current.name = token;
            open = true;
            continue;
        }
        if (current.name.empty())
        {
            current.name = token;
            continue;
        }
        if (token == "#" || (token.back() == '#' && token[0] != '@'))
        {
            if (token != "#")
                current.tokens.push_back(token.substr(0, token.size() - 1));
            records[current.index] = current;
            nextIndex = current.index + 1;
            open = false;
            continue;
        }
        current.tokens.push_back(token);
    }
    if (!ended)
        return open || !records.empty() ? eEndOfFile : eNotAnAcisFile;
    return open ? eEndOfFile : eOk;
}

// Every pointer is $-1 (none) or names a record of the file.
bool pointersResolve(const std::map<long, Record>& records)
{
    for (const auto& [index, record] : records)
        for (const auto& pointer : pointersOf(record))
        {
            const long target = pointerTarget(pointer);
            if (target < -1 || (target >= 0 && !records.count(target)))
                return false;
        }
    return true;
}

// The header and the records of a SAT text, every pointer resolved.
OdResult readFile(const std::string& text, Header& header, std::map<long, Record>& records)
{
    if (!readHeader(text, header))
        return eNotAnAcisFile;
    std::vector<std::string> tokens;
    if (header.end > text.size() || !tokenize(text, header.end, tokens))
        return eNotAnAcisFile;
    const OdResult read = readRecords(tokens, records);
    if (read != eOk)
        return read;
    return pointersResolve(records) ? eOk : eNotAnAcisFile;
}

// The records of a file, looked up by index and followed by pointer.
class RecordGraph
{
public:
    explicit RecordGraph(const std::map<long, Record>& records) : m_records(records) {}

    const std::map<long, Record>& records() const { return m_records; }

    const Record* at(long index) const
    {
        auto found = m_records.find(index);
        return found == m_records.end() ? nullptr : &found->second;
    }

    // The target of the record's pointer fromEnd places before its last; -1 when it has fewer.
    static long lastPointer(const Record& record, size_t fromEnd)
    {
        const auto pointers = pointersOf(record);
        return pointers.size() > fromEnd ? pointerTarget(pointers[pointers.size() - 1 - fromEnd]) : -1;
    }

private:
    const std::map<long, Record>& m_records;
};

// Faces by body: face -> shell (third pointer from the end) -> lump (last) -> body (last).
std::map<long, std::vector<const Record*>> facesOfBodies(const RecordGraph& graph)
{
    std::map<long, std::vector<const Record*>> facesOfBody;
    for (const auto& [index, record] : graph.records())
    {
        if (record.name != "face")
            continue;
        const Record* shell = graph.at(RecordGraph::lastPointer(record, 2));
        const Record* lump =
            shell && shell->name == "shell" ? graph.at(RecordGraph::lastPointer(*shell, 0)) : nullptr;
        const long body = lump && lump->name == "lump" ? RecordGraph::lastPointer(*lump, 0) : -1;
        if (body >= 0)
            facesOfBody[body].push_back(&record);
    }
    return facesOfBody;
}

// Every face lies on a plane surface (root point, then normal), and all those planes are one,
// whichever way their normals point.
bool onOnePlane(const std::vector<const Record*>& faces, const RecordGraph& graph)
{
    bool coplanar = !faces.empty();
    double nx = 0, ny = 0, nz = 0, offset = 0;
    bool planeKnown = false;
    for (const Record* face : faces)
    {
        const Record* surface = graph.at(RecordGraph::lastPointer(*face, 0));
        const std::vector<double> numbers = surface ? trailingNumbers(*surface) : std::vector<double>();
        if (!surface || surface->name != "plane-surface" || numbers.size() < 6)
        {
            coplanar = false;
            continue;
        }
        double len = std::sqrt(numbers[3] * numbers[3] + numbers[4] * numbers[4] + numbers[5] * numbers[5]);
        if (len <= 0.0)
        {
            coplanar = false;
            continue;
        }
        const double ux = numbers[3] / len, uy = numbers[4] / len, uz = numbers[5] / len;
        const double d = ux * numbers[0] + uy * numbers[1] + uz * numbers[2];
        if (!planeKnown)
        {
            nx = ux, ny = uy, nz = uz, offset = d;
            planeKnown = true;
            continue;
        }
        const double dot = nx * ux + ny * uy + nz * uz;
        const double scale = 1.0 + std::fabs(offset) + std::fabs(d);
        if (std::fabs(std::fabs(dot) - 1.0) > 1.0e-9 ||
            std::fabs(d - (dot > 0 ? offset : -offset)) > 1.0e-9 * scale)
            coplanar = false;
    }
    return coplanar;
}

// One-sided faces make a solid; two-sided ones a region when they share one plane, else a
// surface; anything else (wires, mixed faces, no faces) a body.
SatBody::Kind kindOf(const std::vector<const Record*>& faces, const RecordGraph& graph)
{
    const bool allSingle =
        !faces.empty() &&
        std::all_of(faces.begin(), faces.end(), [](const Record* face) { return has(*face, "single"); });
    const bool allDouble =
        !faces.empty() &&
        std::all_of(faces.begin(), faces.end(), [](const Record* face) { return has(*face, "double"); });
    if (allSingle)
        return SatBody::kSolid;
    if (allDouble && onOnePlane(faces, graph))
        return SatBody::kRegion;
    if (allDouble)
        return SatBody::kSurface;
    return SatBody::kBody;
}

// The records this body reaches, other bodies left out.
std::set<long> reachedFrom(long bodyIndex, const RecordGraph& graph)
{
    std::set<long> reached;
    std::vector<long> stack{bodyIndex};
    while (!stack.empty())
    {
        const long index = stack.back();
        stack.pop_back();
        const Record* record = graph.at(index);
        if (!record || !reached.insert(index).second)
            continue;
        for (const auto& pointer : pointersOf(*record))
        {
            const long target = pointerTarget(pointer);
            const Record* next = graph.at(target);
            if (next && next->name != "body")
                stack.push_back(target);
        }
    }
    return reached;
}

// The SAT text of one body: the file's header for one body, then the reached records numbered
// afresh (a pointer outside them becomes $-1).
std::string bodySat(const Header& header, const std::set<long>& reached, const RecordGraph& graph)
{
    std::map<long, long> renumbered;
    for (long index : reached)
        renumbered[index] = static_cast<long>(renumbered.size());
    std::ostringstream out;
    out << header.version << ' ' << (header.recordCount == 0 ? 0 : static_cast<long>(reached.size())) << " 1 "
        << header.flags << '\n'
        << header.productLine << '\n'
        << header.unitsLine << '\n';
    for (long index : reached)
    {
        const Record& record = *graph.at(index);
        out << record.name;
        for (const auto& token : record.tokens)
        {
            if (isPointer(token))
            {
                auto target = renumbered.find(pointerTarget(token));
                out << " $" << (target == renumbered.end() ? -1 : target->second);
            }
            else
                out << ' ' << token;
        }
        out << " #\n";
    }
    out << "End-of-ACIS-data\n";
    return out.str();
}

// Points, curves and surfaces: records that only describe geometry and that topology shares.
bool isGeometry(const Record& record)
{
    const std::string& name = record.name;
    auto endsWith = [&](const std::string& tail)
    { return name.size() >= tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0; };
    return name == "point" || endsWith("-curve") || endsWith("-surface");
}

// Each geometry record that repeats an earlier one to the letter points to that one instead.
void mergeRepeatedGeometry(std::map<long, Record>& records)
{
    std::map<std::pair<std::string, std::vector<std::string>>, long> first;
    std::map<long, long> replacedBy;
    for (const auto& [index, record] : records)
        if (isGeometry(record))
        {
            const auto [kept, added] = first.emplace(std::make_pair(record.name, record.tokens), index);
            if (!added)
                replacedBy[index] = kept->second;
        }
    for (auto& [index, record] : records)
        for (auto& token : record.tokens)
            if (isPointer(token))
            {
                auto replaced = replacedBy.find(pointerTarget(token));
                if (replaced != replacedBy.end())
                    token = "$" + std::to_string(replaced->second);
            }
}
} // namespace

OdResult readSatBodies(const std::string& text, std::vector<SatBody>& bodies)
{
    Header header;
    std::map<long, Record> records;
    const OdResult read = readFile(text, header, records);
    if (read != eOk)
        return read;

    const RecordGraph graph(records);
    std::map<long, std::vector<const Record*>> facesOfBody = facesOfBodies(graph);
    std::vector<SatBody> found;
    for (const auto& [bodyIndex, bodyRecord] : records)
    {
        if (bodyRecord.name != "body")
            continue;
        SatBody body;
        body.kind = kindOf(facesOfBody[bodyIndex], graph);
        body.sat = bodySat(header, reachedFrom(bodyIndex, graph), graph);
        found.push_back(std::move(body));
    }
    if (found.empty())
        return eNotAnAcisFile;
    bodies.insert(bodies.end(), found.begin(), found.end());
    return eOk;
}

OdResult cleanSatBody(const std::string& sat, std::string& cleaned)
{
    Header header;
    std::map<long, Record> records;
    const OdResult read = readFile(sat, header, records);
    if (read != eOk)
        return read;
    const auto body = std::find_if(records.begin(), records.end(),
                                   [](const auto& entry) { return entry.second.name == "body"; });
    if (body == records.end())
        return eNotAnAcisFile;

    mergeRepeatedGeometry(records);
    const RecordGraph graph(records);
    cleaned = bodySat(header, reachedFrom(body->first, graph), graph);
    return eOk;
}

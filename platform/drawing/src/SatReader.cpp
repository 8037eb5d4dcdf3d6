#include "SatReader.h"

#include <algorithm>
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
} // namespace

OdResult readSatBodies(const std::string& text, std::vector<SatBody>& bodies)
{
    // Header: version, record count, body count, flags; then the product line and the units line.
    std::istringstream lines(text);
    std::string line1, line2, line3;
    if (!std::getline(lines, line1) || !std::getline(lines, line2) || !std::getline(lines, line3))
        return eNotAnAcisFile;
    std::istringstream first(line1);
    long version = 0, recordCount = 0, bodyCount = 0, flags = 0;
    if (!(first >> version >> recordCount >> bodyCount >> flags) || version < 100 || version > 1000000)
        return eNotAnAcisFile;
    std::istringstream units(line3);
    double unit = 0.0, resabs = 0.0, resnor = 0.0;
    if (!(units >> unit >> resabs >> resnor))
        return eNotAnAcisFile;
    const size_t headerEnd = line1.size() + line2.size() + line3.size() + 3;

    std::vector<std::string> tokens;
    if (headerEnd > text.size() || !tokenize(text, headerEnd, tokens))
        return eNotAnAcisFile;
    std::map<long, Record> records;
    bool ended = false;
    long nextIndex = 0;
    Record current;
    bool open = false;
    for (const auto& token : tokens)
    {
        if (!open && (token == "End-of-ACIS-data" || token == "End-of-ASM-data" ||
                      token == "Begin-of-ACIS-History-Data" || token == "Begin-of-ASM-History-Data"))
        {
            ended = true;
            break;
        }
        if (!open)
        {
            current = Record();
            if (token.size() > 1 && token[0] == '-' && isInteger(token))
            {
                current.index = -std::strtol(token.c_str(), nullptr, 10);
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
    if (open)
        return eEndOfFile;
    for (const auto& [index, record] : records)
        for (const auto& pointer : pointersOf(record))
        {
            const long target = pointerTarget(pointer);
            if (target < -1 || (target >= 0 && !records.count(target)))
                return eNotAnAcisFile;
        }

    auto lastPointer = [&](const Record& record, size_t fromEnd) -> long
    {
        const auto pointers = pointersOf(record);
        return pointers.size() > fromEnd ? pointerTarget(pointers[pointers.size() - 1 - fromEnd]) : -1;
    };
    auto recordAt = [&](long index) -> const Record*
    {
        auto found = records.find(index);
        return found == records.end() ? nullptr : &found->second;
    };

    // Faces by body: face -> shell (third pointer from the end) -> lump (last) -> body (last).
    std::map<long, std::vector<const Record*>> facesOfBody;
    for (const auto& [index, record] : records)
    {
        if (record.name != "face")
            continue;
        const Record* shell = recordAt(lastPointer(record, 2));
        const Record* lump = shell && shell->name == "shell" ? recordAt(lastPointer(*shell, 0)) : nullptr;
        const long body = lump && lump->name == "lump" ? lastPointer(*lump, 0) : -1;
        if (body >= 0)
            facesOfBody[body].push_back(&record);
    }

    std::vector<SatBody> found;
    for (const auto& [bodyIndex, bodyRecord] : records)
    {
        if (bodyRecord.name != "body")
            continue;
        SatBody body;
        const auto& faces = facesOfBody[bodyIndex];
        bool allSingle = !faces.empty(), allDouble = !faces.empty(), coplanar = !faces.empty();
        double nx = 0, ny = 0, nz = 0, offset = 0;
        bool planeKnown = false;
        for (const Record* face : faces)
        {
            allSingle = allSingle && has(*face, "single");
            allDouble = allDouble && has(*face, "double");
            const Record* surface = recordAt(lastPointer(*face, 0));
            const std::vector<double> numbers = surface ? trailingNumbers(*surface) : std::vector<double>();
            if (!surface || surface->name != "plane-surface" || numbers.size() < 6)
            {
                coplanar = false;
                continue;
            }
            double len =
                std::sqrt(numbers[3] * numbers[3] + numbers[4] * numbers[4] + numbers[5] * numbers[5]);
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
        if (allSingle)
            body.kind = SatBody::kSolid;
        else if (allDouble && coplanar)
            body.kind = SatBody::kRegion;
        else if (allDouble)
            body.kind = SatBody::kSurface;
        else
            body.kind = SatBody::kBody;

        // The records this body reaches, other bodies left out, numbered afresh.
        std::set<long> reached;
        std::vector<long> stack{bodyIndex};
        while (!stack.empty())
        {
            const long index = stack.back();
            stack.pop_back();
            const Record* record = recordAt(index);
            if (!record || !reached.insert(index).second)
                continue;
            for (const auto& pointer : pointersOf(*record))
            {
                const long target = pointerTarget(pointer);
                const Record* next = recordAt(target);
                if (next && next->name != "body")
                    stack.push_back(target);
            }
        }
        std::map<long, long> renumbered;
        for (long index : reached)
            renumbered[index] = static_cast<long>(renumbered.size());
        std::ostringstream out;
        out << version << ' ' << (recordCount == 0 ? 0 : static_cast<long>(reached.size())) << " 1 " << flags
            << '\n'
            << line2 << '\n'
            << line3 << '\n';
        for (long index : reached)
        {
            const Record& record = *recordAt(index);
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
        body.sat = out.str();
        found.push_back(std::move(body));
    }
    if (found.empty())
        return eNotAnAcisFile;
    bodies.insert(bodies.end(), found.begin(), found.end());
    return eOk;
}

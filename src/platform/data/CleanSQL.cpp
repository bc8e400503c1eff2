#include "platform/data/CleanSQL.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <span>
#include <vector>

namespace {

struct Token {
    enum Kind { Word, Name, Literal, Date, Symbol, Group };

    Kind Type = Symbol;
    QString Text;             // a Name is without its brackets or backticks, a Date without its marks
    QString Lead;             // the white space in front
    std::vector<Token> Inner; // what a Group holds between its parentheses

    bool Is(const QString& text) const
    {
        return (Type == Word || Type == Symbol) && Text.compare(text, Qt::CaseInsensitive) == 0;
    }
};

using Tokens = std::span<const Token>;

std::vector<Token> Tokenize(const QString& sql)
{
    static const QRegularExpression Pattern(
        R"(((?:\s++|--[^\n]*+|/\*[\s\S]*?(?:\*/|\z))*+))"
        R"((?:([\w.]++)|(?|\[([^\]]*+)\]|`([^`]*+)`)|((?:'[^']*+')++|(?:"[^"]*+")++)|#([\d/-]+)#|(<>|<=|>=|\S)|\z))",
        QRegularExpression::UseUnicodePropertiesOption);
    constexpr int FirstKindGroup = 2; // the pattern's groups from here on follow Token::Kind

    std::vector<Token> open(1); // the groups not yet closed, the statement itself first
    const auto close = [&open] {
        Token group = std::move(open.back());
        open.pop_back();
        open.back().Inner.push_back(std::move(group));
    };
    for (const QRegularExpressionMatch& match : Pattern.globalMatch(sql)) {
        const int group = match.lastCapturedIndex();
        if (group < FirstKindGroup)
            break; // the end
        // A comment counts as a blank.
        const QString lead = match.capturedView(1).trimmed().isEmpty() ? match.captured(1) : QString(" ");
        Token token{Token::Kind(group - FirstKindGroup), match.captured(group), lead};
        if (token.Is("("))
            open.push_back({Token::Group, {}, token.Lead});
        else if (token.Is(")") && open.size() > 1)
            close();
        else
            open.back().Inner.push_back(std::move(token));
    }
    // An unclosed parenthesis stays unclosed, for the engine to refuse.
    while (open.size() > 1) {
        open.back().Inner.insert(open.back().Inner.begin(), {Token::Symbol, "("});
        close();
    }
    return std::move(open.front().Inner);
}

template <class IsSeparator>
std::vector<Tokens> Split(Tokens tokens, IsSeparator isSeparator)
{
    std::vector<Tokens> pieces;
    auto start = tokens.begin();
    for (auto token = start; token != tokens.end(); ++token) {
        if (isSeparator(*token)) {
            pieces.emplace_back(start, token);
            start = token + 1;
        }
    }
    pieces.emplace_back(start, tokens.end());
    return pieces;
}

std::vector<Tokens> SplitAt(Tokens tokens, const QString& separator)
{
    return Split(tokens, [&](const Token& token) { return token.Is(separator); });
}

// Whether the token ends an expression that a concatenation could be part of.
bool EndsExpression(const Token& token)
{
    static const QStringList Enders =
        QString(
            ", ; = < > <= >= <> ALL AND AS ASC BETWEEN BY CASE DELETE DESC DISTINCT DISTINCTROW ELSE END "
            "FROM "
            "GROUP HAVING IN INNER IS JOIN LEFT LIKE NOT ON OR ORDER RIGHT SELECT SET THEN UNION VALUES WHEN "
            "WHERE")
            .split(' ');
    return std::ranges::any_of(Enders, [&](const QString& ender) { return token.Is(ender); });
}

class Translator {
public:
    explicit Translator(SQLType dialect) : m_dialect(dialect) {}

    QString Statement(Tokens tokens) const
    {
        while (!tokens.empty() && tokens.back().Is(";"))
            tokens = tokens.first(tokens.size() - 1);
        if (tokens.size() > 2 && tokens[0].Is("DELETE") && tokens[1].Is("*"))
            return "DELETE" + Clauses(tokens.subspan(2));

        const auto order = std::ranges::find_if(tokens, [](const Token& token) { return token.Is("ORDER"); });
        if (!IsFile() || tokens.end() - order < 3 || !tokens[0].Is("SELECT"))
            return Clauses(tokens);
        QStringList terms;
        for (const Tokens term : SplitAt({order + 2, tokens.end()}, ",")) {
            const auto direction = std::ranges::find_if(term, EndsExpression);
            terms << Clauses({term.begin(), direction}) + " COLLATE " + ListCollation +
                         Clauses({direction, term.end()});
        }
        return Clauses({tokens.begin(), order + 2}) + terms.join(',');
    }

private:
    bool IsFile() const { return m_dialect == SQLType::Jet || m_dialect == SQLType::Unnamed; }

    QString Clauses(Tokens tokens) const
    {
        QString text;
        for (bool isPattern = false; !tokens.empty();) {
            const auto end = std::ranges::find_if(tokens, EndsExpression);
            const QString expression = Expression({tokens.begin(), end});
            text += isPattern ? Pattern(expression) : expression;
            if (end == tokens.end())
                break;
            isPattern = end->Is("LIKE");
            if (!end->Is("DISTINCTROW"))
                text += end->Lead + end->Text;
            tokens = {end + 1, tokens.end()};
        }
        return text;
    }

    // Only % and _ are special in a pattern; two servers have a third character.
    QString Pattern(const QString& expression) const
    {
        if (m_dialect == SQLType::MySql)
            return " REPLACE(" + expression.trimmed() + R"(, '\\', '\\\\'))";
        if (m_dialect == SQLType::SqlServer)
            return " REPLACE(" + expression.trimmed() + ", '[', '[[]')";
        return expression;
    }

    QString Expression(Tokens tokens) const
    {
        const bool hasText =
            std::ranges::any_of(tokens, [](const Token& t) { return t.Type == Token::Literal; });
        const auto operands =
            Split(tokens, [&](const Token& t) { return t.Is("&") || (hasText && t.Is("+")); });
        if (operands.size() == 1)
            return Operand(tokens);

        // Each form takes Null for an empty text.
        QStringList texts;
        for (const Tokens operand : operands) {
            const QString text = Operand(operand).trimmed();
            texts << (IsFile() ? "IFNULL(" + text + ", '')" : text);
        }
        switch (m_dialect) {
        case SQLType::MySql:
            return tokens[0].Lead + "CONCAT_WS('', " + texts.join(", ") + ')';
        case SQLType::SqlServer:
            return tokens[0].Lead + "CONCAT(" + texts.join(", ") + ')';
        default:
            return tokens[0].Lead + '(' + texts.join(" || ") + ')';
        }
    }

    QString Operand(Tokens tokens) const
    {
        QString text;
        for (auto token = tokens.begin(); token != tokens.end(); ++token) {
            text += token->Lead;
            const bool isCall = token + 1 != tokens.end() && token[1].Type == Token::Group;
            const QString call = isCall ? Call(*token, token[1].Inner) : QString();
            if (call.isEmpty()) {
                text += Single(*token);
            } else {
                text += call;
                ++token;
            }
        }
        return text;
    }

    // Empty for a function that needs no translation.
    QString Call(const Token& function, Tokens inner) const
    {
        const auto arguments = SplitAt(inner, ",");
        const auto argument = [&](int index) { return Clauses(arguments[index]).trimmed(); };
        if (function.Is("IIf") && arguments.size() == 3)
            return "CASE WHEN " + argument(0) + " THEN " + argument(1) + " ELSE " + argument(2) + " END";
        if (function.Is("IsNull") && arguments.size() == 1)
            return '(' + argument(0) + " IS NULL)";
        if (function.Is("Len") && arguments.size() == 1 && m_dialect != SQLType::SqlServer)
            return (m_dialect == SQLType::MySql ? QString("CHAR_LENGTH(") : QString("LENGTH(")) +
                   argument(0) + ')';
        return {};
    }

    QString Single(const Token& token) const
    {
        switch (token.Type) {
        case Token::Group:
            return '(' + Clauses(token.Inner) + ')';
        case Token::Name:
            return QuotedName(token.Text);
        case Token::Literal:
            return m_dialect == SQLType::MySql ? QString(token.Text).replace("\\", "\\\\") : token.Text;
        case Token::Date:
            return QuotedDate(token.Text);
        default:
            return token.Is("TRUE") ? QString("1") : token.Is("FALSE") ? QString("0") : token.Text;
        }
    }

    QString QuotedName(QString name) const
    {
        static const QRegularExpression Plain("^[A-Za-z][A-Za-z0-9_]*$");
        if (m_dialect == SQLType::MySql)
            return '`' + name.replace("`", "``") + '`';
        if (m_dialect == SQLType::Oracle) // where quotes would make a plain name's case matter
            return Plain.match(name).hasMatch() ? name : '"' + name.replace("\"", "\"\"") + '"';
        return '[' + name + ']';
    }

    QString QuotedDate(const QString& text) const
    {
        const QDate date = QDate::fromString(text, "M/d/yyyy");
        const QString quoted = '\'' + (date.isValid() ? date.toString(Qt::ISODate) : text) + '\'';
        return m_dialect == SQLType::Oracle ? "DATE " + quoted : quoted;
    }

    SQLType m_dialect;
};

} // namespace

QString CleanSQL(const QString& sql, SQLType dialect)
{
    return Translator(dialect).Statement(Tokenize(sql));
}

#include "platform/data/CleanSQL.h"
#include "support/Testing.h"

TEST(CleanSQL, RewritesTokensAndNothingElse)
{
    const struct {
        SQLType Dialect;
        QString Written;
        QString Run;
    } cases[] = {
        {SQLType::Jet, "SELECT DISTINCTROW 'A ' & [Title] AS T FROM X WHERE Len(N)>0 AND OnCD = FALSE;",
         "SELECT (IFNULL('A ', '') || IFNULL([Title], '')) AS T FROM X WHERE LENGTH(N)>0 AND OnCD = 0"},
        {SQLType::Jet, "DELETE * FROM [LP's] WHERE isnull(D) OR D < #3/7/2004#",
         "DELETE FROM [LP's] WHERE (D IS NULL) OR D < '2004-03-07'"},
        {SQLType::Jet, "SELECT A FROM X ORDER BY [B&W] DESC, X.A",
         "SELECT A FROM X ORDER BY [B&W] COLLATE listorder DESC, X.A COLLATE listorder"},
        {SQLType::Jet, "CREATE VIEW V AS SELECT A FROM X ORDER BY A",
         "CREATE VIEW V AS SELECT A FROM X ORDER BY A"},
        {SQLType::Jet, "UPDATE/* Ann's\n-- */X SET A = 'true /* love */' -- it's so\nWHERE B = TRUE /* don't",
         "UPDATE X SET A = 'true /* love */' WHERE B = 1"},
        {SQLType::Jet, "UPDATE `LP's` SET `B&W` = 'true love'", "UPDATE [LP's] SET [B&W] = 'true love'"},
        {SQLType::MySql, "SELECT P.[Artist/Composer] & ': ' & IIf(A=1,'A ' & T,T) AS [A/T], N + 1 FROM P",
         "SELECT CONCAT_WS('', P.`Artist/Composer`, ': ', CASE WHEN A=1 THEN CONCAT_WS('', 'A ', T) ELSE T "
         "END) "
         "AS `A/T`, N + 1 FROM P"},
        {SQLType::MySql,
         R"(SELECT IsTrue FROM X WHERE A = true AND B = 'it''s [true] & a\' ORDER BY A + ', ' + B)",
         R"(SELECT IsTrue FROM X WHERE A = 1 AND B = 'it''s [true] & a\\' ORDER BY CONCAT_WS('', A, ', ', B))"},
        {SQLType::Oracle, "SELECT [Title] & ';', [#Disks] FROM X WHERE D = #3/7/2004#;",
         R"(SELECT (Title || ';'), "#Disks" FROM X WHERE D = DATE '2004-03-07')"},
        {SQLType::SqlServer, "SELECT A & B FROM X WHERE LEN([SPAR Code]) > 0 AND Y = TRUE",
         "SELECT CONCAT(A, B) FROM X WHERE LEN([SPAR Code]) > 0 AND Y = 1"},
        {SQLType::SqlServer, "SELECT IIf(IsNull(A), 0, A) AS N FROM [LP's] WHERE T LIKE ? OR D > #3/7/2004#",
         "SELECT CASE WHEN (A IS NULL) THEN 0 ELSE A END AS N FROM [LP's] "
         "WHERE T LIKE REPLACE(?, '[', '[[]') OR D > '2004-03-07'"},
    };
    for (const auto& [dialect, written, run] : cases)
        EXPECT_EQ(CleanSQL(written, dialect), run);
}

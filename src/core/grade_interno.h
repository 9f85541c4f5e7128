#pragma once
// What the files of the grid share among themselves (grade*.cpp): its SQL, the plan of a read, the
// counting of a row read's totals and the cuts of an index. Not for the grid's users.
#include "core/grade.h"
#include "platform/db.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <utility>
#include <vector>

namespace nucleo::interno {

// The SQL of a read (grade_sql.cpp).
bool fixa(const ChaveGrade &k);
bool comEstatus(const FiltroGrade &p);
QString origem(const FiltroGrade &f, bool varrer);
QStringList colunasLidas(const PedidoGrade &p);
std::vector<QStringList> indicesQueCobrem(const PedidoGrade &p, const QStringList &lidas);
std::pair<QStringList, qsizetype> indiceDoAgrupamento(const PedidoGrade &p);
QStringList agrupamentoDoIndice(const PedidoGrade &p);
QString montarSql(const PedidoGrade &p, bool agrupada, bool varrer, const Condicoes &w);
bool soTotais(const PedidoGrade &p);
QString sqlTotais(const PedidoGrade &p, bool varrer, const Condicoes &w, QVariantList &parametros);
QString sqlDaLeitura(const PedidoGrade &p, bool varrer, const Condicoes &w, QVariantList &ps);

// The plan of a read (grade.cpp).
bool periodoLargo(plataforma::qdb::Banco &banco, const FiltroGrade &f);
bool varrerTabela(plataforma::qdb::Banco &banco, const PedidoGrade &p);

// Counts and adds the rows of a row read as they pass, by the class of their status.
class Totalizador
{
public:
    explicit Totalizador(RegraEstatus regra)
        : m_regra(regra)
    {
    }

    void linha(const plataforma::qdb::Consulta &c, int estatus, int valor)
    {
        Celula &cel = celula(classe(c, estatus));
        ++cel.quantidade;
        if (!c.nulo(valor))
            cel.soma += plataforma::Dinheiro::deDezMilesimos(c.inteiro(valor));
        else
            ++cel.ilegiveis;
    }

    LinhaGrade totais;

private:
    Celula &celula(ClasseEstatus k)
    {
        return k == ClasseEstatus::Pendente ? totais.pendente
            : k == ClasseEstatus::Concluido ? totais.concluido
                                            : totais.outro;
    }

    // A list holds few statuses: each is classified once, by its bytes.
    ClasseEstatus classe(const plataforma::qdb::Consulta &c, int i)
    {
        if (m_regra == RegraEstatus::Ignorada)
            return ClasseEstatus::Outro;
        const QByteArrayView b = c.textoUtf8(i);
        if (m_temUltimo && b == QByteArrayView(m_ultimo))
            return m_classeUltima;
        auto it = m_classes.constFind(QByteArray::fromRawData(b.data(), b.size()));
        if (it == m_classes.constEnd())
            it = m_classes.insert(b.toByteArray(), classeDe(m_regra, QString::fromUtf8(b)));
        m_ultimo = it.key();
        m_classeUltima = *it;
        m_temUltimo = true;
        return m_classeUltima;
    }

    RegraEstatus m_regra;
    QHash<QByteArray, ClasseEstatus> m_classes;
    QByteArray m_ultimo;
    ClasseEstatus m_classeUltima = ClasseEstatus::Outro;
    bool m_temUltimo = false;
};

// The cuts of an index (grade_faixas.cpp).
// A field of an index's row kept past its statement's step, compared as SQLite orders them
// (qdb::compararCampos): NULL, numbers by their value, texts by their bytes (BINARY, as the
// ledgers' indexes hold them), blobs.
struct CampoDoIndice
{
    using Tipo = plataforma::qdb::Consulta::Campo::Tipo;
    Tipo tipo = Tipo::Nulo;
    qint64 inteiro = 0;
    double real = 0;
    QByteArray bytes;
    // The field as compared; valid while this one lives.
    plataforma::qdb::Consulta::Campo campo() const { return { tipo, inteiro, real, bytes }; }
};
using LinhaDoIndice = std::vector<CampoDoIndice>;
CampoDoIndice campoDoIndice(const QString &texto);
std::vector<std::vector<Condicoes>> partesDasFaixas(const QStringList &colunas,
    const std::vector<LinhaDoIndice> &cortes, const std::vector<int> &ordem, const Condicoes &w);

} // namespace nucleo::interno

#pragma once
// A list's columns: each carries a width in twips, a sort tag and a kind. ColunasDe binds them to
// a row type, so that one table gives a list its columns and its rows.
#include "platform/aparte.h"
#include "platform/linhas.h"
#include "platform/ordenacao.h"

#include <QDate>
#include <QString>
#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <ranges>
#include <type_traits>
#include <vector>

namespace plataforma {

struct ColunaLista
{
    QString titulo;
    double larguraTwips = 1440;
    Qt::Alignment alinhamento = Qt::AlignLeft;
    QString tag; // "1" number column, "2" date column
    int icone = 0; // 1-based picture of the header image list; 0 none
    TipoColuna tipo = TipoColuna::Repetido;
    QString nome; // the column's name in saved layouts (the width's key); may be empty
    bool inteira = false; // its texts are figures ("3 (1.234,56)"): widened to the widest, never cut
};

// A window's column table: title, width in twips, alignment; the kind gives the sort tag.
//   TabelaColunas().chave("ID", 0).data("Data", 1340).repetido("Estatus", 1340)
class TabelaColunas
{
public:
    TabelaColunas &texto(const QString &titulo, double twips, Qt::Alignment a = Qt::AlignLeft)
    {
        return coluna(TipoColuna::Texto, titulo, twips, a);
    }
    TabelaColunas &repetido(const QString &titulo, double twips, Qt::Alignment a = Qt::AlignLeft)
    {
        return coluna(TipoColuna::Repetido, titulo, twips, a);
    }
    TabelaColunas &dinheiro(const QString &titulo, double twips, Qt::Alignment a = Qt::AlignLeft)
    {
        return coluna(TipoColuna::Dinheiro, titulo, twips, a);
    }
    TabelaColunas &data(const QString &titulo, double twips, Qt::Alignment a = Qt::AlignLeft)
    {
        return coluna(TipoColuna::Data, titulo, twips, a);
    }
    TabelaColunas &chave(const QString &titulo, double twips, Qt::Alignment a = Qt::AlignLeft)
    {
        return coluna(TipoColuna::Chave, titulo, twips, a);
    }
    TabelaColunas &identificador(const QString &titulo, double twips, Qt::Alignment a = Qt::AlignLeft)
    {
        return coluna(TipoColuna::Identificador, titulo, twips, a);
    }
    TabelaColunas &coluna(TipoColuna tipo, const QString &titulo, double twips, Qt::Alignment a = Qt::AlignLeft);
    // Names the last column for saved layouts.
    TabelaColunas &nome(const QString &nome);
    // The last column's texts are figures: it widens to the widest of them, as amounts do.
    TabelaColunas &inteira();

    const std::vector<ColunaLista> &colunas() const { return m_colunas; }
    std::vector<TipoColuna> tipos() const;

private:
    std::vector<ColunaLista> m_colunas;
};

// The sort tag a kind takes: "1" numbers, "2" dates, empty text.
QString tagDoTipo(TipoColuna tipo);

// A day as a store reads it: the date, or the stored text as it stands when it is not one.
template <class T>
concept DiaComTexto = requires(const T &d)
{
    QDate(d.dia);
    QString(d.ilegivel);
};

// A list's columns bound to a row type: each column's title, width, kind and the getter (a member
// pointer or any callable) that reads its value from a row. The list's columns, its rows (and so
// its export and its print, which read the list) come from this one table.
//   const auto colunas = ColunasDe<Linha>()
//       .chave("ID", 600, &Linha::codigo)
//       .data("Data", 1340, &Linha::data)
//       .dinheiro("Valor", 1300, &Linha::valor, &Linha::moeda, Qt::AlignRight)
//       .chaveLinha(&Linha::codigo);
//   lista->definirColunas(colunas.tabela());
//   lista->definirDados(colunas.linhas(linhas));
// A getter's value must suit its column, or the table does not compile: texts (QString or UTF-8
// bytes) for text, repeated text and identifier columns; an integer for a key; a Dinheiro or an
// optional one for money (the prefix, when given, a text); a QDate, a stored date text or a
// DiaComTexto for a date.
template <class Linha> class ColunasDe
{
public:
    template <class G> ColunasDe &texto(const QString &titulo, double twips, G g, Qt::Alignment a = Qt::AlignLeft)
    {
        return coluna<TipoColuna::Texto>(titulo, twips, a, std::move(g));
    }
    template <class G> ColunasDe &repetido(const QString &titulo, double twips, G g, Qt::Alignment a = Qt::AlignLeft)
    {
        return coluna<TipoColuna::Repetido>(titulo, twips, a, std::move(g));
    }
    template <class G>
    ColunasDe &identificador(const QString &titulo, double twips, G g, Qt::Alignment a = Qt::AlignLeft)
    {
        return coluna<TipoColuna::Identificador>(titulo, twips, a, std::move(g));
    }
    template <class G> ColunasDe &chave(const QString &titulo, double twips, G g, Qt::Alignment a = Qt::AlignLeft)
    {
        return coluna<TipoColuna::Chave>(titulo, twips, a, std::move(g));
    }
    template <class G> ColunasDe &data(const QString &titulo, double twips, G g, Qt::Alignment a = Qt::AlignLeft)
    {
        return coluna<TipoColuna::Data>(titulo, twips, a, std::move(g));
    }
    template <class G> ColunasDe &dinheiro(const QString &titulo, double twips, G g, Qt::Alignment a = Qt::AlignLeft)
    {
        return coluna<TipoColuna::Dinheiro>(titulo, twips, a, std::move(g));
    }
    // An amount shown after a per-row prefix ("R$", "USD"); a row without an amount shows an empty
    // cell, or with SemValor::Prefixo its prefix alone.
    template <class G, class P>
    requires(!std::is_same_v<P, Qt::Alignment> && !std::is_same_v<P, Qt::AlignmentFlag>) ColunasDe &dinheiro(
        const QString &titulo, double twips, G g, P prefixo, Qt::Alignment a = Qt::AlignLeft,
        SemValor semValor = SemValor::Vazio)
    {
        m_tabela.dinheiro(titulo, twips, a);
        m_escritores.push_back(
            [g = std::move(g), prefixo = std::move(prefixo), semValor](LinhasTipadas &l, int c, const Linha &r) {
                decltype(auto) p = std::invoke(prefixo, r);
                if constexpr (std::is_convertible_v<decltype(p), QByteArrayView>)
                    l.dinheiro(c, std::optional<Dinheiro>(std::invoke(g, r)), QByteArrayView(p), semValor);
                else
                    l.dinheiro(c, std::optional<Dinheiro>(std::invoke(g, r)), QByteArrayView(utf8(p)), semValor);
            });
        return *this;
    }
    // Names the last column for saved layouts.
    ColunasDe &nome(const QString &n)
    {
        m_tabela.nome(n);
        return *this;
    }
    // The row key the list keeps for each row (ListaRelatorio::chaveLinha).
    template <class G> ColunasDe &chaveLinha(G g)
    {
        m_chaveLinha = [g = std::move(g)](const Linha &r) { return qint64(std::invoke(g, r)); };
        return *this;
    }

    const TabelaColunas &tabela() const { return m_tabela; }
    // Writes one row into rows of this table's kinds.
    void escrever(LinhasTipadas &l, const Linha &r) const
    {
        for (size_t c = 0; c < m_escritores.size(); ++c)
            m_escritores[c](l, int(c), r);
        l.fecharLinha(m_chaveLinha ? m_chaveLinha(r) : 0);
    }
    template <class Linhas> LinhasTipadas linhas(const Linhas &rs) const
    {
        if constexpr (std::ranges::random_access_range<const Linhas &>) {
            const size_t n = size_t(std::ranges::size(rs));
            if (n >= LinhasParaDividirCopia) {
                const size_t fios = size_t(fiosDeOrdenacao());
                std::vector<std::ranges::subrange<std::ranges::iterator_t<const Linhas &>>> trechos;
                for (size_t f = 0; f < fios; ++f)
                    trechos.emplace_back(std::ranges::begin(rs) + std::ptrdiff_t(n * f / fios),
                        std::ranges::begin(rs) + std::ptrdiff_t(n * (f + 1) / fios));
                return linhasEmTrechos(trechos);
            }
        }
        LinhasTipadas l(m_tabela.tipos());
        l.reservar(size_t(std::size(rs)));
        for (const Linha &r : rs)
            escrever(l, r);
        return l;
    }
    // The rows of runs that follow one another, in their order. A long list's runs are written each
    // on a thread of its own, then joined; rows with a key column, joined row by row, are written here.
    template <class Trecho> LinhasTipadas linhasEmTrechos(const std::vector<Trecho> &trechos) const
    {
        const std::vector<TipoColuna> tipos = m_tabela.tipos();
        size_t n = 0;
        for (const Trecho &t : trechos)
            n += size_t(std::ranges::size(t));
        const int fios = n < LinhasParaDividirCopia || std::ranges::count(tipos, TipoColuna::Chave) > 0
            ? 1
            : std::min(fiosDeOrdenacao(), int(trechos.size()));
        LinhasTipadas l(tipos);
        if (fios <= 1) {
            l.reservar(n);
            for (const Trecho &t : trechos)
                for (const Linha &r : t)
                    escrever(l, r);
            return l;
        }
        std::vector<LinhasTipadas> partes(trechos.size(), LinhasTipadas { tipos });
        emParalelo(fios, [&](int f) {
            for (size_t k = size_t(f); k < trechos.size(); k += size_t(fios)) {
                partes[k].reservar(size_t(std::ranges::size(trechos[k])));
                for (const Linha &r : trechos[k])
                    escrever(partes[k], r);
            }
        });
        std::vector<LinhasTipadas *> origens;
        for (LinhasTipadas &p : partes)
            origens.push_back(&p);
        l.juntarEmSequencia(origens);
        return l;
    }

private:
    template <class V> static QByteArray utf8(const V &v)
    {
        if constexpr (std::is_convertible_v<const V &, QByteArrayView>)
            return QByteArrayView(v).toByteArray();
        else
            return QString(v).toUtf8();
    }

    template <TipoColuna T, class G> ColunasDe &coluna(const QString &titulo, double twips, Qt::Alignment a, G g)
    {
        using V = std::remove_cvref_t<std::invoke_result_t<const G &, const Linha &>>;
        constexpr bool texto = std::is_convertible_v<V, QString> || std::is_convertible_v<V, QByteArrayView>;
        if constexpr (T == TipoColuna::Texto || T == TipoColuna::Repetido || T == TipoColuna::Identificador)
            static_assert(texto, "a text column takes a text");
        else if constexpr (T == TipoColuna::Chave)
            static_assert(std::is_integral_v<V>, "a key column takes an integer");
        else if constexpr (T == TipoColuna::Dinheiro)
            static_assert(std::is_same_v<V, Dinheiro> || std::is_same_v<V, std::optional<Dinheiro>>,
                "a money column takes a Dinheiro");
        else if constexpr (T == TipoColuna::Data)
            static_assert(std::is_same_v<V, QDate> || DiaComTexto<V> || texto,
                "a date column takes a QDate, a stored date text or a DiaComTexto");
        m_tabela.coluna(T, titulo, twips, a);
        m_escritores.push_back([g = std::move(g)](LinhasTipadas &l, int c, const Linha &r) {
            decltype(auto) v = std::invoke(g, r);
            constexpr bool bytes = std::is_convertible_v<V, QByteArrayView>;
            if constexpr (T == TipoColuna::Texto && bytes)
                l.texto(c, QByteArrayView(v));
            else if constexpr (T == TipoColuna::Texto)
                l.texto(c, QString(v));
            else if constexpr (T == TipoColuna::Repetido && bytes)
                l.repetido(c, QByteArrayView(v));
            else if constexpr (T == TipoColuna::Repetido)
                l.repetido(c, QString(v));
            else if constexpr (T == TipoColuna::Identificador && bytes)
                l.identificador(c, QString::fromUtf8(QByteArrayView(v)));
            else if constexpr (T == TipoColuna::Identificador)
                l.identificador(c, QString(v));
            else if constexpr (T == TipoColuna::Chave)
                l.chave(c, qint64(v));
            else if constexpr (T == TipoColuna::Dinheiro)
                l.dinheiro(c, std::optional<Dinheiro>(v));
            else if constexpr (std::is_same_v<V, QDate>)
                l.data(c, v);
            else if constexpr (DiaComTexto<V>)
                l.data(c, v.dia, v.ilegivel);
            else if constexpr (bytes)
                l.dataArmazenada(c, QByteArrayView(v));
            else
                l.dataArmazenada(c, QByteArrayView(utf8(v)));
        });
        return *this;
    }

    TabelaColunas m_tabela;
    std::vector<std::function<void(LinhasTipadas &, int, const Linha &)>> m_escritores;
    std::function<qint64(const Linha &)> m_chaveLinha;
};

} // namespace plataforma

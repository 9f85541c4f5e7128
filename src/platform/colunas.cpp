/*
 * Builds a column table by chained calls, in which nome and inteira change the column appended
 * last and so must follow it.
 */
#include "platform/colunas.h"

namespace plataforma {

QString tagDoTipo(TipoColuna tipo)
{
    switch (tipo) {
    case TipoColuna::Dinheiro:
    case TipoColuna::Chave:
    case TipoColuna::Identificador:
        return QStringLiteral("1");
    case TipoColuna::Data:
        return QStringLiteral("2");
    default:
        return {};
    }
}

TabelaColunas &TabelaColunas::coluna(TipoColuna tipo, const QString &titulo, double twips, Qt::Alignment a)
{
    // The tag is derived from the kind here, so the two cannot disagree at this point.
    m_colunas.push_back(ColunaLista { titulo, twips, a, tagDoTipo(tipo), 0, tipo, {} });
    return *this;
}

TabelaColunas &TabelaColunas::nome(const QString &nome)
{
    // With no column yet the call does nothing, as back() on an empty vector is undefined.
    if (!m_colunas.empty())
        m_colunas.back().nome = nome;
    return *this;
}

TabelaColunas &TabelaColunas::inteira()
{
    if (!m_colunas.empty())
        m_colunas.back().inteira = true;
    return *this;
}

std::vector<TipoColuna> TabelaColunas::tipos() const
{
    std::vector<TipoColuna> r;
    for (const ColunaLista &c : m_colunas)
        r.push_back(c.tipo);
    return r;
}

} // namespace plataforma

#pragma once
// What the output tests share: a list on screen filled as the windows fill it, the files written
// read back, and the printed PDF read through support/pdf.h.
#include "support/fixture.h"
#include "support/pdf.h"

#include "output/c_relatorios.h"
#include "output/exportacao.h"
#include "platform/listview.h"

#include <QFile>
#include <memory>

namespace teste {

struct ColunaTeste
{
    QString titulo;
    double twips = 1440;
    Qt::Alignment alinhamento = Qt::AlignLeft;
    QString tag; // "1" an identifier, "2" a date, empty a text
};

inline std::unique_ptr<plataforma::ListaRelatorio> novaLista(
    const std::vector<ColunaTeste> &colunas, const std::vector<QStringList> &linhas)
{
    auto l = std::make_unique<plataforma::ListaRelatorio>();
    for (const ColunaTeste &c : colunas)
        l->adicionarColuna(c.titulo, c.twips, c.alinhamento, c.tag);
    for (const QStringList &r : linhas)
        l->adicionarLinha(r);
    return l;
}

inline std::string conteudo(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return "<sem arquivo>";
    return f.readAll().toStdString();
}

inline std::string bytes(const QByteArray &b)
{
    return b.toStdString();
}

} // namespace teste

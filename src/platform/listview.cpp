#include "platform/listview.h"

#include "platform/formats.h"
#include "platform/larguradata.h"
#include "platform/memoria.h"
#include "platform/ordenacao.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <numeric>

namespace plataforma {

// ---- the column table --------------------------------------------------------------------------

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
    m_colunas.push_back(ColunaLista { titulo, twips, a, tagDoTipo(tipo), 0, tipo, {} });
    return *this;
}

TabelaColunas &TabelaColunas::nome(const QString &nome)
{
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

// ---- ModeloLista -------------------------------------------------------------------------------

ModeloLista::ModeloLista(QObject *parent)
    : QAbstractTableModel(parent)
    , m_memoriaOrdem(std::make_unique<MemoriaOrdem>())
{
}

ModeloLista::~ModeloLista()
{
    esperarPostos();
}

void ModeloLista::esperarPostos()
{
    pararPostos();
    m_postosAdiante.esperar();
}

int ModeloLista::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_ordem.size());
}

int ModeloLista::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(colunas.size());
}

QVariant ModeloLista::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const int s = linhaArmazenada(index.row());
    const int c = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return m_dados.formatar(s, c);
    case Qt::ForegroundRole: {
        if (c == 0 && !corPrimeiraCelula)
            return {};
        const QColor k = cor(index.row());
        return k.isValid() ? QVariant(k) : QVariant();
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(colunas[size_t(c)].alinhamento | Qt::AlignVCenter);
    case PapelChave:
        return m_dados.chaveLinha(s);
    case PapelValor:
        switch (m_dados.tipo(c)) {
        case TipoColuna::Texto:
        case TipoColuna::Repetido:
            return m_dados.formatar(s, c);
        default:
            return m_dados.numero(s, c);
        }
    default:
        return {};
    }
}

QVariant ModeloLista::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= int(colunas.size()))
        return {};
    const ColunaLista &c = colunas[size_t(section)];
    switch (role) {
    case Qt::DisplayRole:
        return c.titulo;
    case Qt::DecorationRole:
        if (c.icone > 0 && c.icone <= imagensCabecalho.size())
            return imagensCabecalho.at(c.icone - 1);
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(c.alinhamento | Qt::AlignVCenter);
    default:
        return {};
    }
}

void ModeloLista::redefinirColunas(std::vector<ColunaLista> c)
{
    pararPostos();
    beginResetModel();
    ++m_geracao;
    m_ordemNaCarga.reset();
    m_porOrdem = false;
    std::vector<quint32>().swap(m_naOrdem);
    m_contadas = 0;
    colunas = std::move(c);
    m_dados.redefinir(tipos());
    m_memoriaOrdem->esquecer();
    m_ordem.clear();
    m_cores.clear();
    endResetModel();
}

std::vector<TipoColuna> ModeloLista::tipos() const
{
    std::vector<TipoColuna> r;
    for (const ColunaLista &c : colunas)
        r.push_back(c.tipo);
    return r;
}

void ModeloLista::definirDados(LinhasTipadas dados)
{
    pararPostos();
    beginResetModel();
    ++m_geracao;
    m_ordemNaCarga.reset();
    m_porOrdem = false;
    std::vector<quint32>().swap(m_naOrdem);
    m_dados = std::move(dados);
    // The scratch memory stays for the next rows, unless they are far fewer.
    if (m_memoriaOrdem->palavras.capacity() > 4 * size_t(m_dados.linhas()) + 4096)
        *m_memoriaOrdem = {};
    m_memoriaOrdem->esquecer();
    m_ordem.resize(size_t(m_dados.linhas()));
    std::iota(m_ordem.begin(), m_ordem.end(), 0u);
    m_contadas = m_ordem.size();
    m_cores.clear();
    m_paleta = { QColor() };
    endResetModel();
}

bool ModeloLista::ordemPreparada() const
{
    const size_t n = m_ordem.size();
    const MemoriaOrdem &m = *m_memoriaOrdem;
    return n < 2 || (m.palavras.size() >= n && m.outras.size() >= n);
}

void ModeloLista::prepararOrdem()
{
    if (ordemPreparada())
        return;
    const size_t n = m_ordem.size();
    MemoriaOrdem &m = *m_memoriaOrdem;
    // Made ready again at each showing of a long load: grown, not copied each time.
    crescerPreparado(m.palavras, n);
    crescerPreparado(m.outras, n);
}

bool ModeloLista::tocarOrdem(size_t reservar, size_t ate)
{
    MemoriaOrdem &m = *m_memoriaOrdem;
    if (std::min({ m_ordem.capacity(), m.palavras.capacity(), m.outras.capacity() }) < reservar) {
        // Room that is never written takes no memory.
        reservarGrande(m_ordem, reservar);
        reservarGrande(m.palavras, reservar);
        reservarGrande(m.outras, reservar);
        m_ordemTocada = 0;
    }
    ate = std::min(ate, reservar);
    if (ate <= std::max(m_ordemTocada, m_ordem.size()))
        return false;
    prepararSalaAdiante(m_ordem, std::max(m_ordemTocada, m_ordem.size()), ate);
    prepararSalaAdiante(m.palavras, std::max(m_ordemTocada, m.palavras.size()), ate);
    prepararSalaAdiante(m.outras, std::max(m_ordemTocada, m.outras.size()), ate);
    m_ordemTocada = ate;
    return true;
}

void ModeloLista::publicar()
{
    // Appended after a sort, they would show out of its order: they join it at the load's end.
    if (m_cargas > 0 && m_ordemNaCarga)
        return;
    const size_t de = m_ordem.size();
    if (m_porOrdem) {
        if (m_naOrdem.empty())
            return;
        beginInsertRows({}, int(de), int(de + m_naOrdem.size()) - 1);
        if (de == 0)
            m_ordem.swap(m_naOrdem);
        else
            m_ordem.insert(m_ordem.end(), m_naOrdem.begin(), m_naOrdem.end());
        m_naOrdem.clear();
        endInsertRows();
        return;
    }
    const size_t ate = size_t(m_dados.linhas());
    if (ate <= m_contadas)
        return;
    const size_t novas = ate - m_contadas;
    beginInsertRows({}, int(de), int(de + novas) - 1);
    crescerPreparado(m_ordem, de + novas);
    std::iota(m_ordem.begin() + qsizetype(de), m_ordem.end(), quint32(m_contadas));
    m_contadas = ate;
    endInsertRows();
}

void ModeloLista::acrescentarNaOrdem(std::span<const quint32> linhas)
{
    // Those appended before come first, as they came; the rest only in the order given.
    if (!m_porOrdem)
        for (auto n = quint32(m_dados.linhas()); m_contadas < n; ++m_contadas)
            m_naOrdem.push_back(quint32(m_contadas));
    m_porOrdem = true;
    if (linhas.empty())
        return;
    // Every row is appended before its order is given: room for them all at the first piece.
    const size_t todas = std::max(size_t(m_dados.linhas()), m_ordem.size() + m_naOrdem.size() + linhas.size());
    if (m_naOrdem.capacity() < m_naOrdem.size() + linhas.size())
        reservarGrande(m_naOrdem, todas - m_ordem.size());
    if (m_ordem.capacity() < todas)
        reservarGrande(m_ordem, todas);
    m_naOrdem.insert(m_naOrdem.end(), linhas.begin(), linhas.end());
}

QString ModeloLista::texto(int linhaVista, int coluna) const
{
    if (linhaVista < 0 || linhaVista >= rowCount())
        return {};
    return m_dados.formatar(linhaArmazenada(linhaVista), coluna);
}

qint64 ModeloLista::chaveLinha(int linhaVista) const
{
    if (linhaVista < 0 || linhaVista >= rowCount())
        return 0;
    return m_dados.chaveLinha(linhaArmazenada(linhaVista));
}

namespace {

// The collation ranks of a repeated-text (or identifier) column by text id: its table holds
// each text once.
const std::vector<quint32> &postosPorId(const LinhasTipadas &d, int c, MemoriaOrdem &m)
{
    if (m.postosPorId.size() != size_t(d.colunas()))
        m.postosPorId.resize(size_t(d.colunas()));
    std::vector<quint32> &postos = m.postosPorId[size_t(c)];
    const TabelaTextos &tab = d.tabela(c);
    if (postos.size() != tab.tamanho()) {
        std::vector<QByteArrayView> textos(tab.tamanho());
        for (quint32 i = 0; i < tab.tamanho(); ++i)
            textos[i] = tab.utf8(i);
        postos = postosColacao(textos);
    }
    return postos;
}

// The collation rank of each stored row of a free-text column: each distinct text ranked once.
const std::vector<quint32> &postosLinhas(const LinhasTipadas &d, int c, MemoriaOrdem &m)
{
    const auto n = quint32(d.linhas());
    if (m.colunaPostos == c && m.postos.size() == n)
        return m.postos;
    if (size_t(c) < m.postosPorLinha.size() && m.postosPorLinha[size_t(c)].size() == n)
        return m.postosPorLinha[size_t(c)];
    m.colunaPostos = -1;
    auto texto = [&](quint32 l) { return d.textoUtf8(int(l), c); };
    // The rows first get their text's id, then its rank.
    const std::vector<quint32> primeiro = distinguir(n, texto, m.postos, m.casas);
    std::vector<QByteArrayView> textos(primeiro.size());
    for (size_t i = 0; i < textos.size(); ++i)
        textos[i] = texto(primeiro[i]);
    const std::vector<quint32> porId = postosColacao(textos);
    for (quint32 &p : m.postos)
        p = porId[p];
    m.colunaPostos = c;
    return m.postos;
}

// Below that many distinct texts a column's ranks are made at its click in a few milliseconds.
constexpr quint32 TextosParaAdiantar = 20000;

bool ordenaPorTexto(const ColunaLista &c, TipoColuna tipo)
{
    const QString tag = c.tag.toLower();
    const bool textual = tipo == TipoColuna::Texto || tipo == TipoColuna::Repetido || tipo == TipoColuna::Identificador;
    return textual && tag != QStringLiteral("1") && tag != QStringLiteral("2");
}

} // namespace

void ModeloLista::abrirCarga()
{
    // A worker still ranking the rows before these is out of them before a row is written.
    pararPostos();
    ++m_cargas;
}

void ModeloLista::fecharCarga(bool publicarResto)
{
    if (m_cargas == 0 || --m_cargas > 0)
        return;
    const auto ordem = std::exchange(m_ordemNaCarga, std::nullopt);
    const bool faltam = m_porOrdem ? !m_naOrdem.empty() : size_t(m_dados.linhas()) > m_contadas;
    if (publicarResto && ordem && faltam) {
        publicar();
        ordenar(ordem->first, ordem->second);
    }
    // Past the load the rows' order is not known any more: those given and not shown, now.
    if (publicarResto && m_porOrdem)
        publicar();
    if (m_porOrdem)
        m_contadas = size_t(m_dados.linhas());
    m_porOrdem = false;
    std::vector<quint32>().swap(m_naOrdem);
    if (std::exchange(m_adiantarAposCarga, false) && !m_adiantarMarcado) {
        m_adiantarMarcado = true;
        QTimer::singleShot(0, this, &ModeloLista::adiantarPostos);
    }
}

void ModeloLista::adiantarPostos()
{
    m_adiantarMarcado = false;
    if (m_cargas > 0) {
        // The worker would read rows the load is still writing (and moving as they grow).
        m_adiantarAposCarga = true;
        return;
    }
    if (m_postosAdiante.valida()) {
        if (!m_postosAdiante.terminada()) {
            // One at a time: asked again once the running one is done.
            m_adiantarMarcado = true;
            m_adiantarAoTerminar = true;
            return;
        }
        recolherPostos(true);
    }
    MemoriaOrdem &m = *m_memoriaOrdem;
    // Each column to rank: a repeated one from a copy of its table (a few texts, and the table
    // grows as rows are written), a free-text one from the rows themselves, which stay as they
    // are until pararPostos has stopped the worker.
    struct Pedido
    {
        int coluna;
        bool porLinha;
        TextosCopiados tabela;
    };
    std::vector<Pedido> pedidos;
    const auto linhas = quint32(m_dados.linhas());
    for (int c = 0; c < m_dados.colunas() && size_t(c) < colunas.size(); ++c) {
        const TipoColuna tipo = m_dados.tipo(c);
        if (!ordenaPorTexto(colunas[size_t(c)], tipo))
            continue;
        if (tipo == TipoColuna::Texto) {
            const bool feitos = (m.colunaPostos == c && m.postos.size() == linhas)
                || (size_t(c) < m.postosPorLinha.size() && m.postosPorLinha[size_t(c)].size() == linhas);
            if (linhas >= TextosParaAdiantar && !feitos)
                pedidos.push_back({ c, true, {} });
            continue;
        }
        const TabelaTextos &tab = m_dados.tabela(c);
        if (tab.tamanho() < TextosParaAdiantar
            || (size_t(c) < m.postosPorId.size() && m.postosPorId[size_t(c)].size() == tab.tamanho()))
            continue;
        pedidos.push_back({ c, false, tab.copiar() });
    }
    if (pedidos.empty())
        return;
    m_postosAdiante = iniciarTarefa(
        this,
        [pedidos = std::move(pedidos), geracao = m_geracao, linhas, colunas = size_t(m_dados.colunas()),
            dados = &m_dados, lendo = &m_lendoLinhas](std::stop_token parar) {
            // The rows are read only under `lendo`: the window's thread may replace them otherwise.
            PostosAdiante r { geracao, std::vector<std::vector<quint32>>(colunas),
                std::vector<std::vector<quint32>>(colunas) };
            std::vector<CasaTexto> casas;
            for (const Pedido &k : pedidos) {
                if (!k.porLinha) {
                    const TextosCopiados &t = k.tabela;
                    std::vector<QByteArrayView> textos(t.tamanho());
                    for (quint32 i = 0; i < t.tamanho(); ++i)
                        textos[i] = t.utf8(i);
                    r.porColuna[size_t(k.coluna)] = postosColacao(textos);
                    continue;
                }
                // As a click does it: each row gets its text's id, then the id's rank. Once told to
                // stop, the rows are read no more (the ranks made are dropped).
                std::vector<quint32> &postos = r.porLinha[size_t(k.coluna)];
                TextosCopiados distintos;
                {
                    const std::lock_guard g(*lendo);
                    if (parar.stop_requested())
                        return PostosAdiante {};
                    const std::vector<quint32> primeiro = distinguir(
                        linhas, [&](quint32 l) { return dados->textoUtf8(int(l), k.coluna); }, postos, casas, parar);
                    if (parar.stop_requested())
                        return PostosAdiante {};
                    // The distinct texts copied (a few bytes each): ranking them needs no rows.
                    for (const quint32 l : primeiro) {
                        const QByteArrayView t = dados->textoUtf8(int(l), k.coluna);
                        distintos.bytes.append(t.data(), size_t(t.size()));
                        distintos.fim.push_back(quint32(distintos.bytes.size()));
                    }
                }
                std::vector<CasaTexto>().swap(casas);
                std::vector<QByteArrayView> textos(distintos.tamanho());
                for (quint32 i = 0; i < distintos.tamanho(); ++i)
                    textos[i] = distintos.utf8(i);
                const std::vector<quint32> porId = postosColacao(textos);
                for (quint32 &p : postos)
                    p = porId[p];
            }
            return r;
        },
        [this] {
            if (std::exchange(m_adiantarAoTerminar, false))
                adiantarPostos();
        },
        // Behind the window's thread, so that a click meanwhile comes first.
        Prioridade::Baixa);
}

void ModeloLista::pararPostos()
{
    if (!m_postosAdiante.valida())
        return;
    // Once out of the rows, the worker reads them no more; what it makes is dropped.
    m_postosAdiante.parar();
    const std::lock_guard g(m_lendoLinhas);
}

void ModeloLista::recolherPostos(bool esperar)
{
    if (!m_postosAdiante.valida() || (!esperar && !m_postosAdiante.terminada()))
        return;
    const bool parado = m_postosAdiante.paradaPedida();
    PostosAdiante r = m_postosAdiante.resultado();
    // Taken here, the worker wakes no one: the ranks asked for meanwhile are made next.
    if (std::exchange(m_adiantarAoTerminar, false))
        QTimer::singleShot(0, this, &ModeloLista::adiantarPostos);
    // Ranks of rows that changed since are dropped.
    if (parado || r.geracao != m_geracao)
        return;
    MemoriaOrdem &m = *m_memoriaOrdem;
    if (m.postosPorId.size() != size_t(m_dados.colunas()))
        m.postosPorId.resize(size_t(m_dados.colunas()));
    // Ranks made for fewer texts than the column now holds are dropped: the click makes them anew.
    for (size_t c = 0; c < r.porColuna.size() && c < m.postosPorId.size(); ++c)
        if (!r.porColuna[c].empty() && r.porColuna[c].size() == m_dados.tabela(int(c)).tamanho())
            m.postosPorId[c] = std::move(r.porColuna[c]);
    if (m.postosPorLinha.size() != size_t(m_dados.colunas()))
        m.postosPorLinha.resize(size_t(m_dados.colunas()));
    for (size_t c = 0; c < r.porLinha.size() && c < m.postosPorLinha.size(); ++c)
        if (!r.porLinha[c].empty() && r.porLinha[c].size() == size_t(m_dados.linhas()))
            m.postosPorLinha[c] = std::move(r.porLinha[c]);
}

void ModeloLista::ordenar(int coluna, Qt::SortOrder ordem)
{
    if (m_cargas > 0 && coluna >= 0 && coluna < columnCount())
        m_ordemNaCarga.emplace(coluna, ordem);
    const quint32 n = quint32(m_ordem.size());
    if (n < 2 || coluna < 0 || coluna >= columnCount())
        return;
    const QString tag = colunas[size_t(coluna)].tag.toLower();
    const TipoColuna tipo = m_dados.tipo(coluna);
    const bool numerica = !ordenaPorTexto(colunas[size_t(coluna)], tipo);
    const bool data = tag == QStringLiteral("2");
    if (!m_adiantarMarcado) {
        // After this sort and its paint: the next first click on a large text column is as quick.
        m_adiantarMarcado = true;
        QTimer::singleShot(0, this, &ModeloLista::adiantarPostos);
    }
    const quint32 linhas = quint32(m_dados.linhas());
    const LinhasTipadas &d = m_dados;
    MemoriaOrdem &mem = *m_memoriaOrdem;

    auto reordenar = [&](auto chave) {
        // Rows that already follow the key (read in that order) stay as they are: no pass over
        // them, and the view keeps its layout.
        if (emOrdem(m_ordem, chave, ordem == Qt::DescendingOrder))
            return;
        Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        // The selection and the current row follow their rows.
        const QModelIndexList antigos = persistentIndexList();
        std::vector<quint32> guardadas; // the stored row of each persistent index
        guardadas.reserve(size_t(antigos.size()));
        for (const QModelIndex &i : antigos)
            guardadas.push_back(m_ordem[size_t(i.row())]);
        ordenarEstavel(m_ordem, linhas, chave, ordem == Qt::DescendingOrder, mem.ordem, mem.palavras, mem.outras);
        if (!antigos.isEmpty()) {
            std::vector<bool> marcada(linhas, false);
            for (quint32 l : guardadas)
                marcada[l] = true;
            QHash<quint32, int> novaLinha;
            for (quint32 i = 0; i < n; ++i)
                if (marcada[m_ordem[i]])
                    novaLinha.insert(m_ordem[i], int(i));
            QModelIndexList novos;
            novos.reserve(antigos.size());
            for (qsizetype i = 0; i < antigos.size(); ++i)
                novos << index(novaLinha.value(guardadas[size_t(i)]), antigos[i].column());
            changePersistentIndexList(antigos, novos);
        }
        Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    };

    if (!numerica && tipo == TipoColuna::Texto) {
        if (!(mem.colunaPostos == coluna && mem.postos.size() == linhas)
            && !(size_t(coluna) < mem.postosPorLinha.size() && mem.postosPorLinha[size_t(coluna)].size() == linhas))
            recolherPostos(true);
        const std::vector<quint32> &postos = postosLinhas(d, coluna, mem);
        reordenar([&](quint32 l) -> quint64 { return postos[l]; });
    } else if (!numerica) {
        if (size_t(coluna) >= mem.postosPorId.size()
            || mem.postosPorId[size_t(coluna)].size() != d.tabela(coluna).tamanho())
            recolherPostos(true);
        const std::vector<quint32> &postos = postosPorId(d, coluna, mem);
        reordenar([&](quint32 l) -> quint64 { return postos[d.id(int(l), coluna)]; });
    } else if (tipo == TipoColuna::Texto || tipo == TipoColuna::Repetido) {
        // Texts read as numbers or dates, once per distinct text: only where a window tags a
        // text column so.
        auto numero = [data](const QString &t) { return chaveComSinal(data ? chaveData(t) : chaveNumerica(t)); };
        std::vector<quint64> porId;
        if (tipo == TipoColuna::Texto) {
            mem.colunaPostos = -1; // its memory holds the ids
            for (quint32 l : distinguir(
                     linhas, [&](quint32 l) { return d.textoUtf8(int(l), coluna); }, mem.postos, mem.casas))
                porId.push_back(numero(QString::fromUtf8(d.textoUtf8(int(l), coluna))));
            const std::vector<quint32> &ids = mem.postos;
            reordenar([&](quint32 l) { return porId[ids[l]]; });
        } else {
            const TabelaTextos &tab = d.tabela(coluna);
            for (quint32 i = 0; i < tab.tamanho(); ++i)
                porId.push_back(numero(tab.texto(i)));
            reordenar([&](quint32 l) { return porId[d.id(int(l), coluna)]; });
        }
    } else {
        reordenar([&](quint32 l) {
            const qint64 v = d.numero(int(l), coluna);
            // Empty amounts sort as zero, as unreadable cells do.
            return chaveComSinal(v == LinhasTipadas::Vazio ? 0 : v);
        });
    }
    // The table of distinct texts is given back: the size of a column's texts, wanted only by
    // the click on it.
    std::vector<CasaTexto>().swap(mem.casas);
}

void ModeloLista::definirCores(std::vector<quint8> indices, QList<QColor> paleta)
{
    m_cores = std::move(indices);
    m_paleta = std::move(paleta);
    if (m_paleta.isEmpty())
        m_paleta << QColor();
    m_paleta[0] = QColor();
    linhasMudaram(0, rowCount() - 1);
}

QColor ModeloLista::cor(int linhaVista) const
{
    if (linhaVista < 0 || linhaVista >= rowCount())
        return {};
    const size_t s = m_ordem[size_t(linhaVista)];
    const quint8 i = s < m_cores.size() ? m_cores[s] : 0;
    return i < m_paleta.size() ? m_paleta.at(i) : QColor();
}

quint8 ModeloLista::indicePaleta(const QColor &c)
{
    if (!c.isValid())
        return 0;
    const qsizetype i = m_paleta.indexOf(c);
    if (i >= 0)
        return quint8(i);
    if (m_paleta.size() >= 256)
        return 0;
    m_paleta << c;
    return quint8(m_paleta.size() - 1);
}

void ModeloLista::definirCor(int linhaVista, const QColor &c)
{
    if (linhaVista < 0 || linhaVista >= rowCount())
        return;
    if (m_cores.size() < size_t(m_dados.linhas()))
        m_cores.resize(size_t(m_dados.linhas()), 0);
    m_cores[m_ordem[size_t(linhaVista)]] = indicePaleta(c);
}

void ModeloLista::cabecalhoMudou(int coluna)
{
    Q_EMIT headerDataChanged(Qt::Horizontal, coluna, coluna);
}

void ModeloLista::linhasMudaram(int de, int ate)
{
    if (de > ate || columnCount() == 0)
        return;
    Q_EMIT dataChanged(index(de, 0), index(ate, columnCount() - 1), { Qt::ForegroundRole });
}

// ---- ListaRelatorio ----------------------------------------------------------------------------

namespace {
QIcon seta(bool paraCima)
{
    QPixmap p(12, 12);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(QColor(90, 90, 90));
    g.setPen(Qt::NoPen);
    QPolygon t;
    if (paraCima)
        t << QPoint(6, 2) << QPoint(11, 9) << QPoint(1, 9);
    else
        t << QPoint(1, 3) << QPoint(11, 3) << QPoint(6, 10);
    g.drawPolygon(t);
    return QIcon(p);
}

void escreverLinha(LinhasTipadas &d, const QStringList &celulas, const QVariant &dado)
{
    for (int c = 0; c < d.colunas(); ++c)
        d.celula(c, c < celulas.size() ? celulas.at(c) : QString());
    d.fecharLinha(dado.toLongLong());
}
} // namespace

ListaRelatorio::ListaRelatorio(QWidget *parent)
    : QTableView(parent)
    , m_modelo(new ModeloLista(this))
{
    setModel(m_modelo);
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setTabKeyNavigation(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(false);
    setSortingEnabled(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    ajustarAlturaLinhas();
    header()->setSectionsMovable(true);
    header()->setSectionsClickable(true);
    header()->setHighlightSections(false);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::Interactive);
    header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The header pictures: sort arrows in the places the windows name (8/9, 9/10, 10/11).
    QList<QIcon> imagens;
    for (int i = 1; i <= 11; ++i)
        imagens << ((i == 8 || i == 10) ? seta(true) : (i == 9 || i == 11) ? seta(false) : QIcon());
    m_modelo->imagensCabecalho = imagens;
    connect(
        header(), &QHeaderView::sectionClicked, this, [this](int logical) { Q_EMIT cabecalhoClicado(logical + 1); });
    connect(this, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.isValid())
            Q_EMIT duploClique(i.row());
    });
    // Every way rows arrive (a reset, rows appended by a load) measures the amounts they bring.
    connect(m_modelo, &QAbstractItemModel::modelReset, this, [this] { medirFiguras(true); });
    connect(m_modelo, &QAbstractItemModel::rowsInserted, this, [this] { medirFiguras(false); });
}

void ListaRelatorio::ajustarAlturaLinhas()
{
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
}

void ListaRelatorio::changeEvent(QEvent *e)
{
    QTableView::changeEvent(e);
    if (e->type() == QEvent::FontChange) {
        ajustarAlturaLinhas();
        medirFiguras(true);
        // Date columns follow the font's digits.
        for (int c = 0; c < numeroColunas(); ++c) {
            const int atual = header()->sectionSize(c);
            if (atual > 0 && coluna(c).tipo == TipoColuna::Data && atual < larguraData())
                header()->resizeSection(c, larguraData());
        }
    }
}

int ListaRelatorio::margensTexto() const
{
    // The text's margins inside the cell, as the item view's style draws it.
    return 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 1;
}

int ListaRelatorio::larguraData() const
{
    // No day is cut to "16/12/2…".
    return larguraDataInteira(QFontMetrics(font())) + margensTexto();
}

int ListaRelatorio::larguraPixels(int coluna, double twips) const
{
    int px = fmt::twipsParaPixels(twips);
    // A column hidden at width 0 stays hidden.
    if (px <= 0 || coluna < 0 || coluna >= numeroColunas())
        return px;
    if (this->coluna(coluna).tipo == TipoColuna::Data)
        px = std::max(px, larguraData());
    if (size_t(coluna) < m_larguraFiguras.size())
        px = std::max(px, m_larguraFiguras[size_t(coluna)]);
    return px;
}

void ListaRelatorio::medirFiguras(bool tudo)
{
    const LinhasTipadas &d = m_modelo->dados();
    const int n = d.linhas();
    if (tudo || m_larguraFiguras.size() != size_t(numeroColunas()) || m_linhasMedidas > n) {
        m_larguraFiguras.assign(size_t(numeroColunas()), 0);
        m_linhasMedidas = 0;
    }
    if (m_linhasMedidas == n)
        return;
    const QFontMetrics fm(font());
    const int margens = margensTexto();
    // The widest amount is the largest or the smallest (its sign) after the widest prefix: two
    // texts measured, not one per row.
    const auto larguraDinheiro = [&](int c) {
        qint64 maior = LinhasTipadas::Vazio, menor = LinhasTipadas::Vazio;
        for (int l = m_linhasMedidas; l < n; ++l) {
            const qint64 v = d.numero(l, c);
            if (v == LinhasTipadas::Vazio)
                continue;
            if (maior == LinhasTipadas::Vazio || v > maior)
                maior = v;
            if (menor == LinhasTipadas::Vazio || v < menor)
                menor = v;
        }
        int prefixo = 0;
        const TabelaTextos &prefixos = d.tabela(c);
        for (quint32 i = 0; i < prefixos.tamanho(); ++i)
            prefixo = std::max(prefixo, fm.horizontalAdvance(prefixos.texto(i) + u' '));
        int valor = 0;
        for (const qint64 v : { maior, menor })
            if (v != LinhasTipadas::Vazio)
                valor = std::max(valor, fm.horizontalAdvance(fmt::valor(Dinheiro::deDezMilesimos(v))));
        return valor == 0 && prefixo == 0 ? 0 : prefixo + valor;
    };
    // Figures written as text: each text's width reckoned from its characters' (each measured
    // once), then the widest few measured whole, so that a summary of thousands of rows costs
    // little.
    const auto larguraTextos = [&](int c) {
        QHash<char16_t, int> avancos;
        std::vector<std::pair<int, int>> estimadas; // reckoned width, row
        int maior = 0;
        for (int l = m_linhasMedidas; l < n; ++l) {
            int e = 0;
            for (const QChar ch : d.formatar(l, c)) {
                auto it = avancos.constFind(ch.unicode());
                if (it == avancos.cend())
                    it = avancos.insert(ch.unicode(), fm.horizontalAdvance(ch));
                e += *it;
            }
            estimadas.emplace_back(e, l);
            maior = std::max(maior, e);
        }
        // Kerning moves a text's width from the sum of its characters' by a pixel or two.
        constexpr int Folga = 4, Medidas = 32;
        int r = maior, medidas = 0;
        for (const auto &[e, l] : estimadas)
            if (e >= maior - Folga && medidas++ < Medidas)
                r = std::max(r, fm.horizontalAdvance(d.formatar(l, c)));
        return r;
    };
    for (int c = 0; c < numeroColunas(); ++c) {
        const int texto = d.tipo(c) == TipoColuna::Dinheiro ? larguraDinheiro(c)
            : coluna(c).inteira                             ? larguraTextos(c)
                                                            : 0;
        if (texto == 0)
            continue;
        const int precisa = texto + margens;
        int &largura = m_larguraFiguras[size_t(c)];
        if (precisa <= largura)
            continue;
        largura = precisa;
        const int atual = header()->sectionSize(c);
        if (atual > 0 && atual < largura)
            header()->resizeSection(c, largura);
    }
    m_linhasMedidas = n;
}

void ListaRelatorio::definirColunas(const TabelaColunas &tabela)
{
    m_modelo->redefinirColunas(tabela.colunas());
    aplicarLarguras();
}

void ListaRelatorio::adicionarColuna(
    const QString &titulo, double larguraTwips, Qt::Alignment alinhamento, const QString &tag)
{
    auto c = m_modelo->colunas;
    const TipoColuna tipo = tag == QStringLiteral("1") ? TipoColuna::Identificador
        : tag == QStringLiteral("2")                   ? TipoColuna::Data
                                                       : TipoColuna::Repetido;
    c.push_back(ColunaLista { titulo, larguraTwips, alinhamento, tag, 0, tipo, {} });
    m_modelo->redefinirColunas(std::move(c));
    aplicarLarguras();
}

void ListaRelatorio::limparColunas()
{
    m_modelo->redefinirColunas({});
}

int ListaRelatorio::numeroColunas() const
{
    return int(m_modelo->colunas.size());
}

const ColunaLista &ListaRelatorio::coluna(int i) const
{
    return m_modelo->colunas.at(size_t(i));
}

QString ListaRelatorio::tagColuna(int i) const
{
    return (i >= 0 && i < numeroColunas()) ? coluna(i).tag : QString();
}

void ListaRelatorio::definirTagColuna(int i, const QString &tag)
{
    if (i >= 0 && i < numeroColunas())
        m_modelo->colunas[size_t(i)].tag = tag;
}

double ListaRelatorio::larguraColunaTwips(int i) const
{
    if (i < 0 || i >= numeroColunas())
        return 0;
    return fmt::pixelsParaTwips(header()->sectionSize(i));
}

void ListaRelatorio::definirLarguraColunaTwips(int i, double twips)
{
    if (i < 0 || i >= numeroColunas() || !(twips >= 0))
        return;
    m_modelo->colunas[size_t(i)].larguraTwips = twips;
    header()->resizeSection(i, larguraPixels(i, twips));
}

int ListaRelatorio::posicaoColuna(int i) const
{
    return header()->visualIndex(i);
}

void ListaRelatorio::definirPosicaoColuna(int i, int posicao)
{
    if (i < 0 || i >= numeroColunas() || posicao < 0 || posicao >= numeroColunas())
        return;
    header()->moveSection(header()->visualIndex(i), posicao);
}

int ListaRelatorio::iconeCabecalho(int i) const
{
    return (i >= 0 && i < numeroColunas()) ? coluna(i).icone : 0;
}

void ListaRelatorio::definirIconeCabecalho(int i, int icone)
{
    // An unchanged picture tells the header nothing: a sort sets every column's.
    if (i < 0 || i >= numeroColunas() || m_modelo->colunas[size_t(i)].icone == icone)
        return;
    m_modelo->colunas[size_t(i)].icone = icone;
    m_modelo->cabecalhoMudou(i);
}

void ListaRelatorio::definirImagensCabecalho(const QList<QIcon> &imagens)
{
    m_modelo->imagensCabecalho = imagens;
    if (numeroColunas() > 0)
        m_modelo->cabecalhoMudou(0), m_modelo->cabecalhoMudou(numeroColunas() - 1);
}

void ListaRelatorio::aplicarLarguras()
{
    for (int i = 0; i < numeroColunas(); ++i)
        header()->resizeSection(i, larguraPixels(i, coluna(i).larguraTwips));
}

void ListaRelatorio::limpar()
{
    m_modelo->definirDados(LinhasTipadas(m_modelo->tipos()));
}

void ListaRelatorio::definirDados(LinhasTipadas dados)
{
    m_modelo->definirDados(std::move(dados));
    if (m_ordenada)
        ordenar();
    // Laid out now rather than at the next pass of the event loop, after the paint that shows the
    // rows: that would cost a second paint.
    executeDelayedItemsLayout();
}

int ListaRelatorio::adicionarLinha(const QStringList &celulas, const QColor &cor, const QVariant &dado)
{
    escreverLinha(m_modelo->dadosParaAcrescentar(), celulas, dado);
    m_modelo->publicar();
    const int l = numeroLinhas() - 1;
    if (cor.isValid())
        m_modelo->definirCor(l, cor);
    return l;
}

void ListaRelatorio::definirLinhas(const std::vector<LinhaLista> &linhas)
{
    LinhasTipadas d(m_modelo->tipos());
    d.reservar(linhas.size());
    for (const LinhaLista &l : linhas)
        escreverLinha(d, l.celulas, l.dado);
    m_modelo->definirDados(std::move(d));
    for (size_t i = 0; i < linhas.size(); ++i)
        if (linhas[i].cor.isValid())
            m_modelo->definirCor(int(i), linhas[i].cor);
    if (m_ordenada)
        ordenar();
    executeDelayedItemsLayout();
}

int ListaRelatorio::numeroLinhas() const
{
    return m_modelo->rowCount();
}

LinhaLista ListaRelatorio::linha(int i) const
{
    LinhaLista r;
    if (i < 0 || i >= numeroLinhas())
        return r;
    for (int c = 0; c < numeroColunas(); ++c)
        r.celulas << texto(i, c);
    r.cor = corLinha(i);
    r.dado = chaveLinha(i);
    return r;
}

QString ListaRelatorio::texto(int l, int c) const
{
    return m_modelo->texto(l, c);
}

qint64 ListaRelatorio::chaveLinha(int l) const
{
    return m_modelo->chaveLinha(l);
}

QColor ListaRelatorio::corLinha(int l) const
{
    return m_modelo->cor(l);
}

void ListaRelatorio::definirCorLinha(int l, const QColor &cor, bool avisar)
{
    if (l < 0 || l >= numeroLinhas())
        return;
    m_modelo->definirCor(l, cor);
    if (avisar)
        m_modelo->linhasMudaram(l, l);
}

void ListaRelatorio::definirCorPrimeiraCelula(bool sim)
{
    m_modelo->corPrimeiraCelula = sim;
}

void ListaRelatorio::atualizarTudo()
{
    m_modelo->linhasMudaram(0, numeroLinhas() - 1);
}

QList<int> ListaRelatorio::linhasSelecionadas() const
{
    QList<int> r;
    for (const QModelIndex &i : selectionModel()->selectedRows())
        r << i.row();
    std::sort(r.begin(), r.end());
    return r;
}

bool ListaRelatorio::selecionada(int l) const
{
    return selectionModel()->isRowSelected(l, {});
}

void ListaRelatorio::selecionar(int l, bool sim)
{
    if (l < 0 || l >= numeroLinhas())
        return;
    const auto flags = (sim ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) | QItemSelectionModel::Rows;
    selectionModel()->select(m_modelo->index(l, 0), flags);
    if (sim)
        selectionModel()->setCurrentIndex(m_modelo->index(l, 0), QItemSelectionModel::NoUpdate);
}

void ListaRelatorio::limparSelecao()
{
    selectionModel()->clearSelection();
}

int ListaRelatorio::linhaAtual() const
{
    const QModelIndex i = selectionModel()->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void ListaRelatorio::definirChaveOrdenacao(int c)
{
    m_chave = c;
}

void ListaRelatorio::definirOrdem(Qt::SortOrder o)
{
    m_ordem = o;
}

void ListaRelatorio::definirOrdenada(bool sim)
{
    m_ordenada = sim;
    if (sim)
        ordenar();
}

void ListaRelatorio::ordenar()
{
    m_modelo->ordenar(m_chave, m_ordem);
}

void ListaRelatorio::paintEvent(QPaintEvent *e)
{
    QTableView::paintEvent(e);
    // The rows are on screen: what a header click's scratch memory still lacks (a load that
    // never waited wrote none of it) is written now, while the user looks at them.
    if (!m_preparando && !m_modelo->ordemPreparada()) {
        m_preparando = true;
        QTimer::singleShot(0, this, [this] {
            m_preparando = false;
            m_modelo->prepararOrdem();
        });
    }
}

void ListaRelatorio::mouseReleaseEvent(QMouseEvent *e)
{
    QTableView::mouseReleaseEvent(e);
    if (e->button() == Qt::RightButton) {
        Q_EMIT botaoDireitoSolto(e->globalPosition().toPoint());
        Q_EMIT menuPedido(e->globalPosition().toPoint());
    }
}

void ListaRelatorio::keyPressEvent(QKeyEvent *e)
{
    const bool menu = (e->key() == Qt::Key_Menu && e->modifiers() == Qt::NoModifier)
        || (e->key() == Qt::Key_F10 && e->modifiers() == Qt::ShiftModifier);
    if (!menu) {
        QTableView::keyPressEvent(e);
        return;
    }
    e->accept();
    Q_EMIT menuPedido(pontoDoMenu());
}

void ListaRelatorio::contextMenuEvent(QContextMenuEvent *e)
{
    // The mouse's menu comes with the button's release. One the window system makes of the Menu
    // key comes before the key itself, which then reaches the menu open, not the list: either way
    // the menu opens once. A screen reader's "show menu" comes as one of these too.
    if (e->reason() == QContextMenuEvent::Mouse) {
        e->ignore();
        return;
    }
    e->accept();
    Q_EMIT menuPedido(pontoDoMenu());
}

QPoint ListaRelatorio::pontoDoMenu() const
{
    QModelIndex i = currentIndex();
    // The row the focus is on when it is selected, else the first selected (never each selected
    // row listed: a whole list may be selected).
    if (!i.isValid() || !selectionModel()->isRowSelected(i.row(), {})) {
        const QItemSelection sel = selectionModel()->selection();
        if (!sel.isEmpty())
            i = model()->index(sel.first().top(), 0);
    }
    if (i.isValid()) {
        // The first column shown, in the row.
        const int coluna = horizontalHeader()->logicalIndexAt(0);
        const QModelIndex celula = model()->index(i.row(), coluna >= 0 ? coluna : i.column());
        const QRect r = visualRect(celula);
        if (r.isValid() && viewport()->rect().intersects(r))
            return viewport()->mapToGlobal(QPoint(r.left() + r.height() / 2, r.bottom()));
    }
    return viewport()->mapToGlobal(QPoint(0, 0));
}

} // namespace plataforma

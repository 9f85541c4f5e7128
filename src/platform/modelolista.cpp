#include "platform/modelolista.h"

#include "platform/memoria.h"
#include "platform/ordenacao.h"

#include <QHash>
#include <QTimer>
#include <algorithm>
#include <numeric>

namespace plataforma {

namespace {
// What a view takes for each row it shows (a table's row header keeps an item per row, and copies
// them as they grow), and for the rest of its upkeep.
constexpr size_t FolgaPorLinha = 64;
constexpr size_t FolgaDaVista = size_t(1) << 20;

// Room for the views of `linhas` rows: asked for before they hear of them, since Qt does not
// survive a failed allocation of its own.
void exigirFolgaDasVistas(size_t linhas)
{
    exigirFolga(FolgaDaVista + linhas * FolgaPorLinha);
}
} // namespace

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
    // Asked for before the reset: a failure halfway through it would leave the views astray.
    exigirFolgaDasVistas(size_t(dados.linhas()));
    std::vector<quint32> ordem;
    ordem.reserve(size_t(dados.linhas()));
    Q_EMIT linhasVaoMudar();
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
    ordem.resize(size_t(m_dados.linhas()));
    std::iota(ordem.begin(), ordem.end(), 0u);
    m_ordem.swap(ordem);
    m_contadas = m_ordem.size();
    m_cores.clear();
    m_paleta = { QColor() };
    endResetModel();
    if (m_cargas == 0)
        Q_EMIT linhasCompletas();
}

void ModeloLista::soltar()
{
    pararPostos();
    LinhasTipadas vazias(tipos());
    Q_EMIT linhasVaoMudar();
    beginResetModel();
    ++m_geracao;
    m_ordemNaCarga.reset();
    m_porOrdem = false;
    m_contadas = 0;
    m_ordemTocada = 0;
    {
        // Given back before the views hear of the reset, which asks them for memory of their own.
        const LinhasTipadas lidas = std::exchange(m_dados, std::move(vazias));
        const MemoriaOrdem ordem = std::exchange(*m_memoriaOrdem, {});
        std::vector<quint32>().swap(m_naOrdem);
        std::vector<quint32>().swap(m_ordem);
        std::vector<quint8>().swap(m_cores);
    }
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
        // Room had before the views hear of the rows: out of memory, nothing has changed.
        const size_t todas = de + m_naOrdem.size();
        exigirFolgaDasVistas(todas);
        if (de > 0 && todas > m_ordem.capacity())
            reservarGrande(m_ordem, std::max(todas, m_ordem.capacity() + m_ordem.capacity() / 2));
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
    // Room had before the views hear of the rows: out of memory, nothing has changed.
    exigirFolgaDasVistas(de + novas);
    if (de + novas > m_ordem.capacity())
        reservarGrande(m_ordem, std::max(de + novas, m_ordem.capacity() + m_ordem.capacity() / 2));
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
    if (publicarResto)
        Q_EMIT linhasCompletas();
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
    try {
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
                            linhas, [&](quint32 l) { return dados->textoUtf8(int(l), k.coluna); }, postos, casas,
                            parar);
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
    } catch (const FioRecusado &) {
        // No thread to spare: the click that needs them makes them.
    }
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
    std::optional<PostosAdiante> feitos;
    try {
        feitos.emplace(m_postosAdiante.resultado());
    } catch (const std::exception &) {
        // Out of memory or of threads midway: the click that needs them makes them.
    }
    // Taken here, the worker wakes no one: the ranks asked for meanwhile are made next.
    if (std::exchange(m_adiantarAoTerminar, false))
        QTimer::singleShot(0, this, &ModeloLista::adiantarPostos);
    // Ranks of rows that changed since are dropped.
    if (!feitos || parado || feitos->geracao != m_geracao)
        return;
    PostosAdiante &r = *feitos;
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

} // namespace plataforma

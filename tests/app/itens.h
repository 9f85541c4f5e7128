/*
 * Holds the expected result of clicking each menu item as plain data, so tests can loop over rows
 * instead of repeating a case per item. One table describes the program on an empty file; a
 * second, smaller one replaces the rows whose result changes once the registries hold names. A
 * test either takes the window rows as a vector, choosing which of the two states it has set up,
 * or looks up a single item by name and reads what kind of effect to check. The lookup reads the
 * first table only, so its answer is the one for the empty file. Nothing here opens a window or
 * touches the database.
 */
#pragma once
// What each enabled item of the main window's menus does. An item enabled without an entry here
// fails the menu tests: add its entry when a part of the program starts serving an item.
#include <QString>
#include <cstddef>
#include <iterator>
#include <ostream>
#include <vector>

namespace teste {

// An aggregate filled by position, so the order of the fields is part of the format of both
// tables: moving or inserting one shifts the meaning of every row. Trailing fields may be left out
// and take their defaults, but one in the middle may not. The row of "mnuretcliente" therefore
// writes "" for `texto` and `foco` just to reach `aviso`, while that of "mnucalc" stops after
// `alvo`.
struct EfeitoItem
{
    // The kind decides how the other fields are to be read, `alvo` above all, which is an
    // objectName, a section, a program or a dialog title in turn. Only Janela rows are handed out
    // by itensDeJanela. A message alone doesn't make a row Mensagem: a window that opens and also
    // shows a message stays Janela with `aviso` filled in, as "mnugradiadesp" does. The enum is
    // unscoped but nested, hence the EfeitoItem:: prefix in the rows.
    enum Tipo {
        Janela, // shows a new top-level window: `alvo` is its objectName, `texto` its title
        Pagina, // opens the installed manual: `alvo` is the section ("" for the page itself)
        Programa, // starts a desktop program: `alvo` is the program found on PATH
        Encerrar, // ends the program
        Marca, // moves the item's own tick, and nothing shows
        Arquivo, // asks for a file: `alvo` is the dialog's title (answered with a cancel)
        Mensagem, // on the empty file shows its message (`aviso`) and no window
    };
    // The item's objectName-style key, compared whole by efeitoDoItem and printed by PrintTo in
    // failure messages. It is read there as Latin-1, one character per byte, so it must stay plain
    // ASCII; an accented letter stored as UTF-8 would never match. Odd spellings such as
    // "mupersonalizardesp" or "nuretforndesp" are keys like the others, and tidying them here
    // alone would break the match.
    const char *item;
    // Has no default that a row could rely on: left out, it would become the enum's first value,
    // Janela, and the row would be taken for a window. New kinds are best added after the existing
    // ones, so that this zero value keeps its meaning.
    Tipo tipo;
    // Unlike the fields below it has no "" default, so a row that left it out would hold a null
    // pointer. That is why the Marca and Encerrar rows, which have no target to name, still write
    // "". For a window it is often not enough to tell one item from another: "mnudiapagar" and
    // "mnuanualpagar" both give "frmmovimento", and only `texto` separates them.
    const char *alvo;
    // Titles carry accents and signs such as "1º", so these bytes have to be decoded as UTF-8, not
    // as Latin-1 like the item names: "Gráfico" read as Latin-1 would come out one character too
    // long and match no title. Four of the titles, those of "frmpormes" and "frmvenpormes", end in
    // "ano de 2026" and so hold only while the window shows that year.
    const char *texto = "";
    // The control that holds the focus as the window opens, by its objectName (a date box's line
    // by the box's), with a name in each registry and today's entries.
    const char *foco = "";
    // Also filled in for the "frmestatisticas" rows of a day, month or year, not just for charts,
    // and for the Mensagem rows, where it is the whole visible effect. Left at "" it means the row
    // expects no message. The wording differs between similar items, "neste mês" in the reports
    // and "este mês" in the charts, so a text can't be copied from one group to another.
    const char *aviso = ""; // the message the window opens with (a chart of a period without entries)
};

// The state described is the empty file, which is why fifteen rows are Mensagem. Each of those has
// a Janela row of the same name in ComCadastros, and the two must be kept in step: when an item
// gains or loses its message here, its other row has to follow. Long messages are split into
// adjacent literals that the language joins with nothing between them, so the space at the end of
// a piece is part of the text. Being an inline variable, the table is one object shared by all the
// sources that include it.
inline const EfeitoItem EfeitosItens[] = {
    { "mnudespesas", EfeitoItem::Janela, "frmcpagar", "Controle de Despesas", "cboempresas" },
    { "mnureceita", EfeitoItem::Janela, "frmcreceber", "Controle de Receitas", "cboempresas" },
    { "mnunovadesp", EfeitoItem::Janela, "frmadicionar", "Adicionar despesas", "txtdata" },
    { "mnunovareceita", EfeitoItem::Janela, "frmadicionar", "Adicionar receitas", "txtdata" },
    { "mnunovasdesp", EfeitoItem::Janela, "frmmultiplos", "Adicionar multiplas despesas", "cbopagamento" },
    { "mnunovasreceitas", EfeitoItem::Janela, "frmmultiplos", "Adicionar multiplas receitas", "cbopagamento" },
    { "mnusoftware", EfeitoItem::Pagina, "software" },
    { "mnumanual", EfeitoItem::Pagina, "manual" },
    { "mnucontato", EfeitoItem::Pagina, "contato" },
    { "mnusuporte", EfeitoItem::Pagina, "suporte" },
    { "mnucorvexa", EfeitoItem::Pagina, "" },
    { "mnucalc", EfeitoItem::Programa, "kcalc" },
    { "mnunotepad", EfeitoItem::Programa, "gedit" },
    { "mnusair", EfeitoItem::Encerrar, "" },
    { "mnupagamento", EfeitoItem::Janela, "frmpagamento", "Formas de pagamento", "txtnome" },
    { "mnumov2", EfeitoItem::Janela, "frmcmovimento", "Controle de Movimento Bancário", "cboorgm" },
    { "mnunovomov", EfeitoItem::Janela, "frmcadmovimento", "Adicionar Movimento Bancário", "cbomovimento" },
    { "mnucentrocusto", EfeitoItem::Janela, "frmcentrocusto", "Centro de custo", "txtnome" },
    { "mnuretcentrolucro", EfeitoItem::Janela, "frmcentrolucro", "Centro de lucro", "txtnome" },
    { "mnucadempresas", EfeitoItem::Janela, "frmempresa", "Controle de Empresas", "txtnome" },
    { "mnuclientes", EfeitoItem::Janela, "frmcliente", "LISTA DE CLIENTES", "cbotipo" },
    { "mnufornecedores", EfeitoItem::Janela, "frmfornecedor", "LISTA DE FORNECEDORES", "cbotipo" },
    { "mnufincli", EfeitoItem::Janela, "frmfincli", "Financeiro do cliente", "cbonome" },
    { "mnufinforn", EfeitoItem::Janela, "frmfinforn", "Financeiro com o fornecedor", "cbonome" },
    { "mnulocpagar", EfeitoItem::Janela, "frmlocalizar", "Localizar Contas a pagar", "optdatap" },
    { "mnulocreceber", EfeitoItem::Janela, "frmlocalizar", "Localizar Contas a receber", "optdatar" },
    { "mupersonalizardesp", EfeitoItem::Janela, "frmpersonalizarpagar", "Personalizar controle de despesa",
        "cbofiltro" },
    { "mnupersonalizarreceitas", EfeitoItem::Janela, "frmpersonalizarreceitas", "Personalizar controle de receitas",
        "cbofiltro" },
    { "mnucomp", EfeitoItem::Janela, "frmcompromisso", "Lista de compromissos", "cbodata1" },
    { "mnucompgeral", EfeitoItem::Janela, "frmretcompromisso", "Relatórios de compromissos", "lstcompromisso" },
    { "mnucompdomes", EfeitoItem::Janela, "frmretcompromisso", "Relatórios de compromissos", "lstcompromisso" },
    { "mnucompdia", EfeitoItem::Janela, "frmretcompromisso", "Relatórios de compromissos", "lstcompromisso" },
    { "mnuordemserv", EfeitoItem::Janela, "frmordemserv", "ORDEM DE SERVIÇO", "txtempresa" },
    { "mnujurosdesc", EfeitoItem::Janela, "frmjurosdesconto", "Calculo de juros e descontos", "cbotipo" },
    { "mnujurosparcelas", EfeitoItem::Janela, "frmjurosparcelado", "Calculo de juro em parcelas", "txtvalor" },
    { "mnucal", EfeitoItem::Janela, "frmcalendario", "Calendário", "qt_calendar_calendarview" },
    { "mnuconfigsoft", EfeitoItem::Janela, "frmconfigsoft", "Configurações do software", "txtnome" },
    { "mnuestsoftware", EfeitoItem::Janela, "frmestsoftware", "Estatísticas do software", "qt_tabwidget_tabbar" },
    { "mnuconflogin", EfeitoItem::Janela, "frmgerenciarlogin", "Gerenciador de Login", "txtusuario" },
    { "mnubloquearsoft", EfeitoItem::Janela, "frmloginsoft", "Login do usuário", "txtusuario" },
    { "mnulogininiciar", EfeitoItem::Marca, "" },
    { "mnualertavenc", EfeitoItem::Marca, "" },
    { "mnuiniciar", EfeitoItem::Marca, "" },
    { "mnurealizarbackup", EfeitoItem::Arquivo, "Realizar backup do banco de dados" },
    { "mnurestaurarbackup", EfeitoItem::Arquivo, "Restaurar backup do banco de dados" },
    { "mnugrapagar", EfeitoItem::Janela, "frmconfgrafico", "Configurar gráfico", "optdatap" },
    { "mnugrareceber", EfeitoItem::Janela, "frmconfgrafico", "Configurar gráfico", "optdatar" },
    { "mnu1semestre", EfeitoItem::Janela, "frmgramesames", "Gráfico de despesas e receitas - 1º semestre do ano",
        "qt_tabwidget_tabbar" },
    { "mnu2semestre", EfeitoItem::Janela, "frmgramesames", "Gráfico de despesas e receitas - 2º semestre do ano",
        "qt_tabwidget_tabbar" },
    { "mnugradiadesp", EfeitoItem::Janela, "frmgrafico", "Gráfico de movimento do dia (despesas)", "cmdimprimir",
        "Não há dados cadastrados com a data de hoje!" },
    { "mnugralucrosdia", EfeitoItem::Janela, "frmgrafico", "Gráfico de movimento do dia (lucros)", "cmdimprimir",
        "Não há dados cadastrados com a data de hoje!" },
    { "mnugradespmes", EfeitoItem::Janela, "frmgrafico", "Gráfico de movimento do mês (despesas)", "cmdimprimir",
        "Não há dados cadastrados este mês!" },
    { "mnugralucrosmes", EfeitoItem::Janela, "frmgrafico", "Gráfico de movimento do mês (lucros)", "cmdimprimir",
        "Não há dados cadastrados este mês!" },
    { "mnugraanualdesp", EfeitoItem::Janela, "frmgrafico", "Gráfico de movimento anual (despesas)", "cmdimprimir",
        "Não há dados cadastrados este ano!" },
    { "mnugraabuallucros", EfeitoItem::Janela, "frmgrafico", "Gráfico de movimento anual (lucros)", "cmdimprimir",
        "Não há dados cadastrados este ano!" },
    { "frmgrapagamento", EfeitoItem::Janela, "frmconfgrafico2", "Gráfico de formas de pagamento", "cbodata1p" },
    { "mnugracentrocusto", EfeitoItem::Janela, "frmconfgrafico2", "Gráfico de centro de custo", "cbodata1c" },
    { "mnugracentrolucro", EfeitoItem::Janela, "frmconfgrafico2", "Gráfico de centro de lucro", "cbodata1l" },
    { "mnugraforn", EfeitoItem::Janela, "frmconfgrafico2", "Gráfico de fornecedores", "cbodata1forn" },
    { "mnugracliente", EfeitoItem::Janela, "frmconfgrafico2", "Gráfico de clientes", "cbodata1cli" },
    { "mnuretpagar", EfeitoItem::Janela, "frmconfrelatorio", "Configurar relatório", "optdatacadp" },
    { "mnuretreceber", EfeitoItem::Janela, "frmconfrelatorio", "Configurar relatório", "optdatacadr" },
    { "mnumovimento", EfeitoItem::Janela, "frmconfrelatorio", "Configurar relatório", "optdatacadm" },
    { "mnuretcliente", EfeitoItem::Mensagem, "", "", "", "Nenhum cliente cadastrado!" },
    { "mnuretfornecedor", EfeitoItem::Mensagem, "", "", "",
        "Nenhum fornecedor cadastrado, utilize o menu principal para cadastrar um fornecedor!" },
    { "mnuretdiadesp", EfeitoItem::Mensagem, "", "", "", "Não há dados cadastrados com a data de hoje!" },
    { "mnuretdialucros", EfeitoItem::Mensagem, "", "", "", "Não há dados cadastrados com a data de hoje!" },
    { "mnuretmesdespesas", EfeitoItem::Mensagem, "", "", "", "Não há dados cadastrados neste mês!" },
    { "mnuretmeslucros", EfeitoItem::Mensagem, "", "", "", "Não há dados cadastrados neste mês!" },
    { "mnuretanualdespesas", EfeitoItem::Mensagem, "", "", "", "Não há dados cadastrados este ano!" },
    { "mnuretanolucros", EfeitoItem::Mensagem, "", "", "", "Não há dados cadastrados este ano!" },
    { "mnuretclirec", EfeitoItem::Janela, "frmconfrelatorio2", "Relatório de clientes", "cbodata1cli" },
    { "nuretforndesp", EfeitoItem::Janela, "frmconfrelatorio2", "Relatório de fornecedores", "cbodata1forn" },
    { "mnuretcentrocusto", EfeitoItem::Janela, "frmconfrelatorio2", "Relatório de centro de custo", "cbodata1c" },
    { "mnucentrolucro", EfeitoItem::Janela, "frmconfrelatorio2", "Relatório de centro de lucro", "cbodata1l" },
    { "mnuretpagamento", EfeitoItem::Janela, "frmconfrelatorio2", "Relatório de formas de pagamento", "cbodata1p" },
    { "mnuretint", EfeitoItem::Janela, "frmgeradorret", "Gerador de relatórios - Integrados", "optdata" },
    { "mnudiapagar", EfeitoItem::Janela, "frmmovimento", "Movimento do dia de contas a pagar", "lstpagarreceber" },
    { "mnudiareceber", EfeitoItem::Janela, "frmmovimento", "Movimento do dia de contas a receber", "lstpagarreceber" },
    { "mnumespagar", EfeitoItem::Janela, "frmmovimento", "Movimento do mês de contas a pagar", "lstpagarreceber" },
    { "mnumesreceber", EfeitoItem::Janela, "frmmovimento", "Movimento do mês de contas a receber", "lstpagarreceber" },
    { "mnuanualpagar", EfeitoItem::Janela, "frmmovimento", "Movimento do ano de contas a pagar", "lstpagarreceber" },
    { "mnuanualreceber", EfeitoItem::Janela, "frmmovimento", "Movimento do ano de contas a receber",
        "lstpagarreceber" },
    { "mnuvencpagar", EfeitoItem::Janela, "frmvencimento", "Vencimento do mês e do dia - Contas a pagar", "lstdia" },
    { "mnuvencreceber", EfeitoItem::Janela, "frmvencimento", "Vencimento do mês e do dia - Contas a receber",
        "lstdia" },
    { "mnuviscontmespagar", EfeitoItem::Janela, "frmpormes",
        "Visualizando contas a pagar separadas por mês - ano de 2026", "cboano" },
    { "mnuviscontmesreceber", EfeitoItem::Janela, "frmpormes",
        "Visualizando contas a receber separadas por mês - ano de 2026", "cboano" },
    { "mnuvisvencpagar", EfeitoItem::Janela, "frmvenpormes",
        "Visualizando vencimentos de despesas separadas por mês - ano de 2026", "cboano" },
    { "mnuvisvencreceber", EfeitoItem::Janela, "frmvenpormes",
        "Visualizando vencimentos de receitas separadas por mês - ano de 2026", "cboano" },
    { "mnu10maiscomp", EfeitoItem::Janela, "frmgenrecdesp", "10 maiores despesas e receitas - Geral", "lstreceber" },
    { "mnugen1semestre", EfeitoItem::Janela, "frmgenrecdesp",
        "Gerenciamento de despesas e receitas - 1º semestre do ano", "lstreceber" },
    { "mnugen2semestre", EfeitoItem::Janela, "frmgenrecdesp",
        "Gerenciamento de despesas e receitas - 2º semestre do ano", "lstreceber" },
    { "mnugenperiodo", EfeitoItem::Janela, "frmconfgen", "Selecione a data", "optdata" },
    { "mnugenperiodo10", EfeitoItem::Janela, "frmconfgen", "Selecione a data", "optdata" },
    { "mnugenform10mas", EfeitoItem::Janela, "frmconfgen", "Selecione a data", "optdata" },
    { "mnuestpagar", EfeitoItem::Janela, "frmestatisticas", "Estatistica de contas a pagar", "cmdcancelar" },
    { "mnuestreceber", EfeitoItem::Janela, "frmestatisticas", "Estatistica de contas a receber", "cmdcancelar" },
    { "mnuestdiadesp", EfeitoItem::Janela, "frmestatisticas", "Estatistica de movimento do dia(despesas)",
        "cmdcancelar", "Não há dados cadastrados com a data de hoje!" },
    { "mnuestdialucros", EfeitoItem::Janela, "frmestatisticas", "Estatistica de movimento do dia(lucros)",
        "cmdcancelar", "Não há dados cadastrados com a data de hoje!" },
    { "mnuestmesdesp", EfeitoItem::Janela, "frmestatisticas", "Estatistica de movimento do mês(despesas)",
        "cmdcancelar", "Não há dados cadastrados este mês!" },
    { "mnuestmeslucros", EfeitoItem::Janela, "frmestatisticas", "Estatistica de movimento do mês(lucros)",
        "cmdcancelar", "Não há dados cadastrados este mês!" },
    { "mnuestanualdesp", EfeitoItem::Janela, "frmestatisticas", "Estatistica de movimento anual(despesas)",
        "cmdcancelar", "Não há dados cadastrados este ano!" },
    { "mnuestanuallucros", EfeitoItem::Janela, "frmestatisticas", "Estatistica de movimento anual(lucros)",
        "cmdcancelar", "Não há dados cadastrados este ano!" },
    { "mnuestcli", EfeitoItem::Mensagem, "", "", "",
        "Não há nenhum cliente cadastrado no banco de dados! para cadastrar um cliente clique no menu principal e "
        "depois em cadastro de cliente." },
    { "mnuestforn", EfeitoItem::Mensagem, "", "", "",
        "Não há nenhum fornecedor cadastrado no banco de dados! para cadastrar um fornecedor clique no menu principal "
        "e depois em cadastro de fornecedor." },
    { "mnuestpagamento", EfeitoItem::Mensagem, "", "", "",
        "Não há nenhuma forma de pagamento, cadastrada no banco de dados! para cadastrar uma forma de pagamento "
        "clique no menu principal e depois em Formas de pagamento." },
    { "mnuestplanopagar", EfeitoItem::Mensagem, "", "", "",
        "Não há nenhum centro de custo, cadastrado no banco de dados! para cadastrar um plano de conta clique no menu "
        "principal e depois em Plano de conta." },
    { "mnuretsubcentrocusto", EfeitoItem::Mensagem, "", "", "",
        "Não há nenhum centro de custo, cadastrado no banco de dados! para cadastrar um plano de conta clique no menu "
        "principal e depois em Plano de conta." },
    { "mnuestplanoreceber", EfeitoItem::Mensagem, "", "", "",
        "Não há nenhum centro de lucro, cadastrado no banco de dados! para cadastrar um plano de conta clique no menu "
        "principal e depois em Plano de conta." },
    { "mnuretsubcentrolucro", EfeitoItem::Mensagem, "", "", "",
        "Não há nenhum centro de lucro, cadastrado no banco de dados! para cadastrar um plano de conta clique no menu "
        "principal e depois em Plano de conta." },
    { "mnuestplanopagarp", EfeitoItem::Janela, "frmconfgen", "Selecione a data", "optdata" },
    { "mnuretsubcentrocusto2", EfeitoItem::Janela, "frmconfgen", "Selecione a data", "optdata" },
    { "mnuestplanoreceberp", EfeitoItem::Janela, "frmconfgen", "Selecione a data", "optdata" },
    { "mnuretsubcentrolucro2", EfeitoItem::Janela, "frmconfgen", "Selecione a data", "optdata" },
    { "mnucompdesp11", EfeitoItem::Janela, "frmcomparadesp", "Comparação entre meses e anos - Despesas", "optdata" },
    { "mnucompdesp1", EfeitoItem::Janela, "frmcompararec", "Comparação entre meses e anos - Receitas", "optdata" },
    { "mnumetadesp", EfeitoItem::Janela, "frmprojecao", "Projeções e Metas - Despesas", "optdata" },
    { "mnumetalucros", EfeitoItem::Janela, "frmprojecao", "Projeções e Metas - Receitas", "optdata" },
    { "mnugerendesp", EfeitoItem::Janela, "frmgerenciamento", "Gerenciamento de despesas", "cbofornecedordesp" },
    { "mnugerenlucros", EfeitoItem::Janela, "frmgerenciamento", "Gerenciamento de receitas", "cboclienteslucros" },
    { "mnulucrosdesp", EfeitoItem::Janela, "frmrelacaodesluc", "Relação de lucros x despesas", "optdata" },
    { "mnuretviaemail", EfeitoItem::Janela, "frmviaemail", "Enviar relatório via e-mail", "txtnome" },
    { "mnuestviaemail", EfeitoItem::Janela, "frmviaemail", "Enviar estatísticas via e-mail", "txtnome2" },
};

// With the registries full, the items that say the empty file has nothing to show open a window.
inline const EfeitoItem ComCadastros[] = {
    { "mnuretcliente", EfeitoItem::Janela, "frmrelatorio", "Relatório de clientes", "lstclientes" },
    { "mnuretfornecedor", EfeitoItem::Janela, "frmrelatorio", "Relatório de fornecedores", "lstfornecedores" },
    { "mnuretdiadesp", EfeitoItem::Janela, "frmrelatorio", "Relatório de movimento do dia (despesas)", "lstpagar" },
    { "mnuretdialucros", EfeitoItem::Janela, "frmrelatorio", "Relatório de movimento do dia (lucros)", "lstreceber" },
    { "mnuretmesdespesas", EfeitoItem::Janela, "frmrelatorio", "Relatório de movimento mensal (despesas)", "lstpagar" },
    { "mnuretmeslucros", EfeitoItem::Janela, "frmrelatorio", "Relatório de movimento mensal (lucros)", "lstreceber" },
    { "mnuretanualdespesas", EfeitoItem::Janela, "frmrelatorio", "Relatório de movimento anual (despesas)",
        "lstpagar" },
    { "mnuretanolucros", EfeitoItem::Janela, "frmrelatorio", "Relatório de movimento anual (lucros)", "lstreceber" },
    { "mnuestcli", EfeitoItem::Janela, "frmestforncli", "Estatística de cliente", "lstcliente" },
    { "mnuestforn", EfeitoItem::Janela, "frmestforncli", "Estatística de fornecedor", "lstfornecedor" },
    { "mnuestpagamento", EfeitoItem::Janela, "frmestforncli", "Estatística de forma de pagamento", "lstplanos" },
    { "mnuestplanopagar", EfeitoItem::Janela, "frmestforncli", "Estatística de centro de custo", "lstplanos" },
    { "mnuretsubcentrocusto", EfeitoItem::Janela, "frmestforncli", "Estatística de centro de custo", "lstplanos" },
    { "mnuestplanoreceber", EfeitoItem::Janela, "frmestforncli", "Estatística de centro de lucro", "lstplanos" },
    { "mnuretsubcentrolucro", EfeitoItem::Janela, "frmestforncli", "Estatística de sub-centro de lucro", "lstplanos" },
};

// The windows the items open: on the empty file, or with registries holding names.
inline std::vector<EfeitoItem> itensDeJanela(bool comCadastros)
{
    // Holds copies of the rows, but only their pointers are copied, not the texts. These point to
    // string literals, which live as long as the program, so the vector can outlast any call that
    // built it.
    std::vector<EfeitoItem> r;
    // Keeps the order of the table, which makes the order of the windows the same from run to run.
    // Mensagem rows are dropped here together with ticks, programs, pages and file dialogs. Rows
    // that pass are copied unchanged, `aviso` included, whether or not the registries are full.
    for (const EfeitoItem &e : EfeitosItens)
        if (e.tipo == EfeitoItem::Janela)
            r.push_back(e);
    // The rows are added without a filter, so ComCadastros may hold only Janela entries. No item
    // comes out twice, because each one listed there is Mensagem in the first table and was
    // skipped above: "mnuretcliente" is absent from the result when `comCadastros` is false and
    // appears once, as "frmrelatorio", when it is true. Turning such a row into Janela in the
    // first table without removing it from the second would yield it twice, with two different
    // expectations.
    if (comCadastros)
        r.insert(r.end(), std::begin(ComCadastros), std::end(ComCadastros));
    // The windows of the empty file come first and those that need registries last, so a caller
    // that walks the vector meets the fifteen additions, if asked for, at the end.
    return r;
}

// Failure messages name the item.
inline void PrintTo(const EfeitoItem &e, std::ostream *os)
{
    *os << e.item;
}

// The entry for an item; nullptr when the table has none.
inline const EfeitoItem *efeitoDoItem(const QString &item)
{
    // A linear search with an exact, case-sensitive comparison, so "mnuestplanopagar" and
    // "mnuestplanopagarp" are told apart. The first match wins; a second row with the same name
    // would never be reached. The loop variable must stay a reference: the address returned is
    // that of the table's own row, valid for the whole run, whereas a copy would be gone once the
    // function returned.
    for (const EfeitoItem &e : EfeitosItens)
        if (item == QLatin1String(e.item))
            return &e;
    // Reached for an unknown or empty name, so the result has to be checked before use.
    // ComCadastros isn't searched: an item listed only there would end up here as well, and one
    // listed in both, such as "mnuestcli", gets its Mensagem row even when the test has filled the
    // registries.
    return nullptr;
}

} // namespace teste

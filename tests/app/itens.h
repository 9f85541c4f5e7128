#pragma once
// What each enabled item of the main window's menus does. An item enabled without an entry here
// fails the menu tests: add its entry when a part of the program starts serving an item.
#include <QString>
#include <cstddef>
#include <ostream>

namespace teste {

struct EfeitoItem
{
    enum Tipo {
        Janela, // shows a new top-level window: `alvo` is its objectName, `texto` its title
        Pagina, // opens the installed manual: `alvo` is the section ("" for the page itself)
        Programa, // starts a desktop program: `alvo` is the program found on PATH
        Encerrar, // ends the program
        Marca, // moves the item's own tick, and nothing shows
        Arquivo, // asks for a file: `alvo` is the dialog's title (answered with a cancel)
        Mensagem, // on the empty file shows its message (`aviso`) and no window
    };
    const char *item;
    Tipo tipo;
    const char *alvo;
    const char *texto = "";
    const char *aviso = ""; // the message the window opens with (a chart of a period without entries)
};

inline const EfeitoItem EfeitosItens[] = {
    { "mnudespesas", EfeitoItem::Janela, "frmcpagar", "Controle de Despesas" },
    { "mnureceita", EfeitoItem::Janela, "frmcreceber", "Controle de Receitas" },
    { "mnunovadesp", EfeitoItem::Janela, "frmadicionar", "Adicionar despesas" },
    { "mnunovareceita", EfeitoItem::Janela, "frmadicionar", "Adicionar receitas" },
    { "mnunovasdesp", EfeitoItem::Janela, "frmmultiplos", "Adicionar multiplas despesas" },
    { "mnunovasreceitas", EfeitoItem::Janela, "frmmultiplos", "Adicionar multiplas receitas" },
    { "mnusoftware", EfeitoItem::Pagina, "software" },
    { "mnumanual", EfeitoItem::Pagina, "manual" },
    { "mnucontato", EfeitoItem::Pagina, "contato" },
    { "mnusuporte", EfeitoItem::Pagina, "suporte" },
    { "mnucorvexa", EfeitoItem::Pagina, "" },
    { "mnucalc", EfeitoItem::Programa, "kcalc" },
    { "mnunotepad", EfeitoItem::Programa, "gedit" },
    { "mnusair", EfeitoItem::Encerrar, "" },
    { "mnupagamento", EfeitoItem::Janela, "frmpagamento", "Formas de pagamento" },
    { "mnumov2", EfeitoItem::Janela, "frmcmovimento", "Controle de Movimento Bancário" },
    { "mnunovomov", EfeitoItem::Janela, "frmcadmovimento", "Adicionar Movimento Bancário" },
    { "mnucentrocusto", EfeitoItem::Janela, "frmcentrocusto", "Centro de custo" },
    { "mnuretcentrolucro", EfeitoItem::Janela, "frmcentrolucro", "Centro de lucro" },
    { "mnucadempresas", EfeitoItem::Janela, "frmempresa", "Controle de Empresas" },
    { "mnuclientes", EfeitoItem::Janela, "frmcliente", "LISTA DE CLIENTES" },
    { "mnufornecedores", EfeitoItem::Janela, "frmfornecedor", "LISTA DE FORNECEDORES" },
    { "mnufincli", EfeitoItem::Janela, "frmfincli", "Financeiro do cliente" },
    { "mnufinforn", EfeitoItem::Janela, "frmfinforn", "Financeiro com o fornecedor" },
    { "mnulocpagar", EfeitoItem::Janela, "frmlocalizar", "Localizar Contas a pagar" },
    { "mnulocreceber", EfeitoItem::Janela, "frmlocalizar", "Localizar Contas a receber" },
    { "mupersonalizardesp", EfeitoItem::Janela, "frmpersonalizarpagar", "Personalizar controle de despesa" },
    { "mnupersonalizarreceitas", EfeitoItem::Janela, "frmpersonalizarreceitas", "Personalizar controle de receitas" },
    { "mnucomp", EfeitoItem::Janela, "frmcompromisso", "Lista de compromissos" },
    { "mnucompgeral", EfeitoItem::Janela, "frmretcompromisso", "Relatórios de compromissos" },
    { "mnucompdomes", EfeitoItem::Janela, "frmretcompromisso", "Relatórios de compromissos" },
    { "mnucompdia", EfeitoItem::Janela, "frmretcompromisso", "Relatórios de compromissos" },
    { "mnuordemserv", EfeitoItem::Janela, "frmordemserv", "ORDEM DE SERVIÇO" },
    { "mnujurosdesc", EfeitoItem::Janela, "frmjurosdesconto", "Calculo de juros e descontos" },
    { "mnujurosparcelas", EfeitoItem::Janela, "frmjurosparcelado", "Calculo de juro em parcelas" },
    { "mnucal", EfeitoItem::Janela, "frmcalendario", "Calendário" },
    { "mnuconfigsoft", EfeitoItem::Janela, "frmconfigsoft", "Configurações do software" },
    { "mnuestsoftware", EfeitoItem::Janela, "frmestsoftware", "Estatísticas do software" },
    { "mnuconflogin", EfeitoItem::Janela, "frmgerenciarlogin", "Gerenciador de Login" },
    { "mnubloquearsoft", EfeitoItem::Janela, "frmloginsoft", "Login do usuário" },
    { "mnulogininiciar", EfeitoItem::Marca, "" },
    { "mnualertavenc", EfeitoItem::Marca, "" },
    { "mnuiniciar", EfeitoItem::Marca, "" },
    { "mnurealizarbackup", EfeitoItem::Arquivo, "Realizar backup do banco de dados" },
    { "mnurestaurarbackup", EfeitoItem::Arquivo, "Restaurar backup do banco de dados" },
    { "mnugrapagar", EfeitoItem::Janela, "frmconfgrafico", "Configurar gráfico" },
    { "mnugrareceber", EfeitoItem::Janela, "frmconfgrafico", "Configurar gráfico" },
    { "mnu1semestre", EfeitoItem::Janela, "frmgramesames", "Gráfico de despesas e receitas - 1º semestre do ano" },
    { "mnu2semestre", EfeitoItem::Janela, "frmgramesames", "Gráfico de despesas e receitas - 2º semestre do ano" },
    { "mnugradiadesp", EfeitoItem::Janela, "frmgrafico", "Gráfico de movimento do dia (despesas)",
        "Não há dados cadastrados com a data de hoje!" },
    { "mnugralucrosdia", EfeitoItem::Janela, "frmgrafico", "Gráfico de movimento do dia (lucros)",
        "Não há dados cadastrados com a data de hoje!" },
    { "mnugradespmes", EfeitoItem::Janela, "frmgrafico", "Gráfico de movimento do mês (despesas)",
        "Não há dados cadastrados este mês!" },
    { "mnugralucrosmes", EfeitoItem::Janela, "frmgrafico", "Gráfico de movimento do mês (lucros)",
        "Não há dados cadastrados este mês!" },
    { "mnugraanualdesp", EfeitoItem::Janela, "frmgrafico", "Gráfico de movimento anual (despesas)",
        "Não há dados cadastrados este ano!" },
    { "mnugraabuallucros", EfeitoItem::Janela, "frmgrafico", "Gráfico de movimento anual (lucros)",
        "Não há dados cadastrados este ano!" },
    { "frmgrapagamento", EfeitoItem::Janela, "frmconfgrafico2", "Gráfico de formas de pagamento" },
    { "mnugracentrocusto", EfeitoItem::Janela, "frmconfgrafico2", "Gráfico de centro de custo" },
    { "mnugracentrolucro", EfeitoItem::Janela, "frmconfgrafico2", "Gráfico de centro de lucro" },
    { "mnugraforn", EfeitoItem::Janela, "frmconfgrafico2", "Gráfico de fornecedores" },
    { "mnugracliente", EfeitoItem::Janela, "frmconfgrafico2", "Gráfico de clientes" },
    { "mnuretpagar", EfeitoItem::Janela, "frmconfrelatorio", "Configurar relatório" },
    { "mnuretreceber", EfeitoItem::Janela, "frmconfrelatorio", "Configurar relatório" },
    { "mnumovimento", EfeitoItem::Janela, "frmconfrelatorio", "Configurar relatório" },
    { "mnuretcliente", EfeitoItem::Mensagem, "", "", "Nenhum cliente cadastrado!" },
    { "mnuretfornecedor", EfeitoItem::Mensagem, "", "",
        "Nenhum fornecedor cadastrado, utilize o menu principal para cadastrar um fornecedor!" },
    { "mnuretdiadesp", EfeitoItem::Mensagem, "", "", "Não há dados cadastrados com a data de hoje!" },
    { "mnuretdialucros", EfeitoItem::Mensagem, "", "", "Não há dados cadastrados com a data de hoje!" },
    { "mnuretmesdespesas", EfeitoItem::Mensagem, "", "", "Não há dados cadastrados neste mês!" },
    { "mnuretmeslucros", EfeitoItem::Mensagem, "", "", "Não há dados cadastrados neste mês!" },
    { "mnuretanualdespesas", EfeitoItem::Mensagem, "", "", "Não há dados cadastrados este ano!" },
    { "mnuretanolucros", EfeitoItem::Mensagem, "", "", "Não há dados cadastrados este ano!" },
    { "mnuretclirec", EfeitoItem::Janela, "frmconfrelatorio2", "Relatório de clientes" },
    { "nuretforndesp", EfeitoItem::Janela, "frmconfrelatorio2", "Relatório de fornecedores" },
    { "mnuretcentrocusto", EfeitoItem::Janela, "frmconfrelatorio2", "Relatório de centro de custo" },
    { "mnucentrolucro", EfeitoItem::Janela, "frmconfrelatorio2", "Relatório de centro de lucro" },
    { "mnuretpagamento", EfeitoItem::Janela, "frmconfrelatorio2", "Relatório de formas de pagamento" },
    { "mnuretint", EfeitoItem::Janela, "frmgeradorret", "Gerador de relatórios - Integrados" },
    { "mnudiapagar", EfeitoItem::Janela, "frmmovimento", "Movimento do dia de contas a pagar" },
    { "mnudiareceber", EfeitoItem::Janela, "frmmovimento", "Movimento do dia de contas a receber" },
    { "mnumespagar", EfeitoItem::Janela, "frmmovimento", "Movimento do mês de contas a pagar" },
    { "mnumesreceber", EfeitoItem::Janela, "frmmovimento", "Movimento do mês de contas a receber" },
    { "mnuanualpagar", EfeitoItem::Janela, "frmmovimento", "Movimento do ano de contas a pagar" },
    { "mnuanualreceber", EfeitoItem::Janela, "frmmovimento", "Movimento do ano de contas a receber" },
    { "mnuvencpagar", EfeitoItem::Janela, "frmvencimento", "Vencimento do mês e do dia - Contas a pagar" },
    { "mnuvencreceber", EfeitoItem::Janela, "frmvencimento", "Vencimento do mês e do dia - Contas a receber" },
    { "mnuviscontmespagar", EfeitoItem::Janela, "frmpormes",
        "Visualizando contas a pagar separadas por mês - ano de 2026" },
    { "mnuviscontmesreceber", EfeitoItem::Janela, "frmpormes",
        "Visualizando contas a receber separadas por mês - ano de 2026" },
    { "mnuvisvencpagar", EfeitoItem::Janela, "frmvenpormes",
        "Visualizando vencimentos de despesas separadas por mês - ano de 2026" },
    { "mnuvisvencreceber", EfeitoItem::Janela, "frmvenpormes",
        "Visualizando vencimentos de receitas separadas por mês - ano de 2026" },
    { "mnu10maiscomp", EfeitoItem::Janela, "frmgenrecdesp", "10 maiores despesas e receitas - Geral" },
    { "mnugen1semestre", EfeitoItem::Janela, "frmgenrecdesp",
        "Gerenciamento de despesas e receitas - 1º semestre do ano" },
    { "mnugen2semestre", EfeitoItem::Janela, "frmgenrecdesp",
        "Gerenciamento de despesas e receitas - 2º semestre do ano" },
    { "mnugenperiodo", EfeitoItem::Janela, "frmconfgen", "Selecione a data" },
    { "mnugenperiodo10", EfeitoItem::Janela, "frmconfgen", "Selecione a data" },
    { "mnugenform10mas", EfeitoItem::Janela, "frmconfgen", "Selecione a data" },
    { "mnuestpagar", EfeitoItem::Janela, "frmestatisticas", "Estatistica de contas a pagar" },
    { "mnuestreceber", EfeitoItem::Janela, "frmestatisticas", "Estatistica de contas a receber" },
    { "mnuestdiadesp", EfeitoItem::Janela, "frmestatisticas", "Estatistica de movimento do dia(despesas)",
        "Não há dados cadastrados com a data de hoje!" },
    { "mnuestdialucros", EfeitoItem::Janela, "frmestatisticas", "Estatistica de movimento do dia(lucros)",
        "Não há dados cadastrados com a data de hoje!" },
    { "mnuestmesdesp", EfeitoItem::Janela, "frmestatisticas", "Estatistica de movimento do mês(despesas)",
        "Não há dados cadastrados este mês!" },
    { "mnuestmeslucros", EfeitoItem::Janela, "frmestatisticas", "Estatistica de movimento do mês(lucros)",
        "Não há dados cadastrados este mês!" },
    { "mnuestanualdesp", EfeitoItem::Janela, "frmestatisticas", "Estatistica de movimento anual(despesas)",
        "Não há dados cadastrados este ano!" },
    { "mnuestanuallucros", EfeitoItem::Janela, "frmestatisticas", "Estatistica de movimento anual(lucros)",
        "Não há dados cadastrados este ano!" },
    { "mnuestcli", EfeitoItem::Mensagem, "", "",
        "Não há nenhum cliente cadastrado no banco de dados! para cadastrar um cliente clique no menu principal e "
        "depois em cadastro de cliente." },
    { "mnuestforn", EfeitoItem::Mensagem, "", "",
        "Não há nenhum fornecedor cadastrado no banco de dados! para cadastrar um fornecedor clique no menu principal "
        "e depois em cadastro de fornecedor." },
    { "mnuestpagamento", EfeitoItem::Mensagem, "", "",
        "Não há nenhuma forma de pagamento, cadastrada no banco de dados! para cadastrar uma forma de pagamento "
        "clique no menu principal e depois em Formas de pagamento." },
    { "mnuestplanopagar", EfeitoItem::Mensagem, "", "",
        "Não há nenhum centro de custo, cadastrado no banco de dados! para cadastrar um plano de conta clique no menu "
        "principal e depois em Plano de conta." },
    { "mnuretsubcentrocusto", EfeitoItem::Mensagem, "", "",
        "Não há nenhum centro de custo, cadastrado no banco de dados! para cadastrar um plano de conta clique no menu "
        "principal e depois em Plano de conta." },
    { "mnuestplanoreceber", EfeitoItem::Mensagem, "", "",
        "Não há nenhum centro de lucro, cadastrado no banco de dados! para cadastrar um plano de conta clique no menu "
        "principal e depois em Plano de conta." },
    { "mnuretsubcentrolucro", EfeitoItem::Mensagem, "", "",
        "Não há nenhum centro de lucro, cadastrado no banco de dados! para cadastrar um plano de conta clique no menu "
        "principal e depois em Plano de conta." },
    { "mnuestplanopagarp", EfeitoItem::Janela, "frmconfgen", "Selecione a data" },
    { "mnuretsubcentrocusto2", EfeitoItem::Janela, "frmconfgen", "Selecione a data" },
    { "mnuestplanoreceberp", EfeitoItem::Janela, "frmconfgen", "Selecione a data" },
    { "mnuretsubcentrolucro2", EfeitoItem::Janela, "frmconfgen", "Selecione a data" },
    { "mnucompdesp11", EfeitoItem::Janela, "frmcomparadesp", "Comparação entre meses e anos - Despesas" },
    { "mnucompdesp1", EfeitoItem::Janela, "frmcompararec", "Comparação entre meses e anos - Receitas" },
    { "mnumetadesp", EfeitoItem::Janela, "frmprojecao", "Projeções e Metas - Despesas" },
    { "mnumetalucros", EfeitoItem::Janela, "frmprojecao", "Projeções e Metas - Receitas" },
    { "mnugerendesp", EfeitoItem::Janela, "frmgerenciamento", "Gerenciamento de despesas" },
    { "mnugerenlucros", EfeitoItem::Janela, "frmgerenciamento", "Gerenciamento de receitas" },
    { "mnulucrosdesp", EfeitoItem::Janela, "frmrelacaodesluc", "Relação de lucros x despesas" },
    { "mnuretviaemail", EfeitoItem::Janela, "frmviaemail", "Enviar relatório via e-mail" },
    { "mnuestviaemail", EfeitoItem::Janela, "frmviaemail", "Enviar estatísticas via e-mail" },
};

// Failure messages name the item.
inline void PrintTo(const EfeitoItem &e, std::ostream *os)
{
    *os << e.item;
}

// The entry for an item; nullptr when the table has none.
inline const EfeitoItem *efeitoDoItem(const QString &item)
{
    for (const EfeitoItem &e : EfeitosItens)
        if (item == QLatin1String(e.item))
            return &e;
    return nullptr;
}

} // namespace teste

#pragma once

// A fresh enterprise schema with a small plant: one company with its
// parameters, a purchase order with two receptions, a lot of the day in two
// pens, its transit document and animal documents, destinations with a
// downgrade chain, registries, layouts and the integration registry.

#include "EngineFixture.h"

#include "enterprise/Schema.h"

#include <QStringList>

namespace zanto::engine::test
{

// The type the module's data access layer gives a column: by declared
// precision and scale, as the station's code reads it.
enum class Seen { Int8, Int16, Int32, Int64, Double, Text, Date, PerValue };

inline Seen seen(const ColumnType &t)
{
    switch (t.kind) {
    case ColumnType::Kind::Text:
        return Seen::Text;
    case ColumnType::Kind::Date:
        return Seen::Date;
    case ColumnType::Kind::Unknown:
        return Seen::PerValue;
    case ColumnType::Kind::Number:
        break;
    }
    if (t.scale != 0)
        return Seen::Double; // decimals, or no declared scale
    if (t.precision <= 2)
        return Seen::Int8;
    if (t.precision <= 4)
        return Seen::Int16;
    if (t.precision <= 8)
        return Seen::Int32;
    return Seen::Int64;
}

inline const char *seenName(Seen s)
{
    static const char *names[] = {"Int8", "Int16", "Int32", "Int64", "Double", "Text", "Date", "PerValue"};
    return names[int(s)];
}

struct Result {
    std::vector<Column> columns;
    QList<QVariantList> rows;

    int index(const QString &name) const
    {
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i].name == name)
                return int(i);
        return -1;
    }
    // Null when there is no such row; a missing column is a failure.
    QVariant at(int row, const QString &name) const
    {
        const int i = index(name);
        if (i < 0)
            ADD_FAILURE() << "no column " << name.toStdString();
        return i < 0 || row >= rows.size() ? QVariant() : rows[row].value(i);
    }
};

// Today at the plant, as the fixture's clock gives it.
inline QDateTime slaughterDay()
{
    return QDateTime(QDate(2026, 12, 15), QTime(0, 0));
}

class PlantFixture : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        createEnterpriseSchema(*Database::openAsOwner(path));
        for (const QString &statement : plant())
            db->execute(statement);
    }

    Result run(const QString &sql, const QVariantMap &binds = {})
    {
        auto c = db->prepare(sql);
        for (auto it = binds.cbegin(); it != binds.cend(); ++it)
            c->bind(it.key(), it.value());
        c->execute();
        Result r;
        for (int i = 0; i < c->columnCount(); ++i)
            r.columns.push_back(c->column(i));
        while (c->next()) {
            QVariantList row;
            for (int i = 0; i < c->columnCount(); ++i)
                row << c->value(i);
            r.rows << row;
        }
        return r;
    }

    static QStringList plant()
    {
        using namespace Qt::Literals::StringLiterals;
        return {
            // Company 12 and its parameters.
            u"INSERT INTO ZANTO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC) "
            u"VALUES (12, 'Frigorífico Modelo', '12.345.678/0001-90')"_s,
            u"INSERT INTO ZANTO.CONFIG_ZANTO (ID_CONFIG, BUSCAR_SEQ_RASTREABILIDADE, TIPO_SEQUENCIA_ABATE, "
            u"CODIGO_PAIS_EMPRESA) VALUES (1, 'S', 'E', 1058)"_s,
            u"INSERT INTO ZANTO_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, SQL, ATIVO, NOVO_LAYOUT) VALUES "
            u"(3, 'Identificação', 'SELECT R.SEQUENCIA_ABATE, R.DATA_ABATE, R.NUMERO_BRINCO FROM "
            u"ZANTO_PEC.REGISTRO_ABATE R WHERE R.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE', 1, 0)"_s,
            u"INSERT INTO ZANTO_PEC.PARAMETROS (CODIGO_EMPRESA, UTILIZA_SEQ_ESCALA_ABATE, "
            u"PONTO_LEITURA_CRACHA_RASTREAB, METODO_IDENTIFICA_ANIMAL_ABATE, ID_LAYOUT_ETQ_IDENTIFICA_ABATE, "
            u"MODO_DESCLASSIFICACAO_RASTREAB, TOLERANCIA_MES, IMPRIMIR_ETIQUETA_COURO_P1, "
            u"PORTA_IMPRESSAO_PONTO1_COURO, CADASTRAR_GTA_LOTE_ABATE, ABATE_GENERO_NAO_NEGOCIADO) "
            u"VALUES (12, 0, 1, 'E', 3, 2, 2, 1, 'LPT2', 0, 0)"_s,
            u"INSERT INTO ZANTO_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, TIPO_LEITOR, "
            u"BITS_SEGUNDOS_LEITOR, "
            u"BITS_PARADA_LEITOR, ATIVA_LEITOR_2, TERMINAL_SEM_PORTA_SERIAL, VARIACAO_VERIFICACAO_PESO, "
            u"RESOLUCAO_IMPRESSORA_ZEBRA) VALUES (12, 'ABATE01', 'S', 9600, 1.5, 1, 0, 2, '2')"_s,
            // Registries.
            u"INSERT INTO ZANTO_PEC.IDADE (ID_IDADE, CODIGO_IDADE, DESCRICAO, MESES_INICIO, MESES_FIM) "
            u"VALUES (2, 2, '13 a 24 meses', 13, 24)"_s,
            u"INSERT INTO ZANTO_PEC.IDADE (ID_IDADE, CODIGO_IDADE, DESCRICAO, MESES_INICIO, MESES_FIM) "
            u"VALUES (1, 1, '0 a 12 meses', 0, 12)"_s,
            u"INSERT INTO ZANTO_PEC.IDADE (ID_IDADE, CODIGO_IDADE, DESCRICAO, MESES_INICIO, MESES_FIM) "
            u"VALUES (3, 36, '25 a 36 meses', 25, 36)"_s,
            u"INSERT INTO ZANTO_PEC.LINHA_ABATE (ID_LINHA_ABATE, DESCRICAO, PADRAO) VALUES (1, 'Linha 1', 1)"_s,
            u"INSERT INTO ZANTO_PEC.RACA (ID_RACA, CODIGO_RACA, DESCRICAO, ID_LINHA_ABATE) "
            u"VALUES (1, 10, 'Nelore', 1)"_s,
            u"INSERT INTO ZANTO_PEC.GENERO (ID_GENERO, DESCRICAO) VALUES (1, 'Bovinos')"_s,
            u"INSERT INTO ZANTO_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO, SEXO, ATIVO, ID_GENERO) "
            u"VALUES (1, 'Boi', 'M', 1, 1)"_s,
            u"INSERT INTO ZANTO_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO, SEXO, ATIVO, ID_GENERO) "
            u"VALUES (2, 'Vaca', 'F', 1, 1)"_s,
            u"INSERT INTO ZANTO_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO, SEXO, ATIVO, ID_GENERO) "
            u"VALUES (3, 'Novilha', 'F', 1, 1)"_s,
            u"INSERT INTO ZANTO_PEC.MOTIVO_DESCLASSIFICACAO (ID_MOTIVO_DESCLASSIFICACAO, SIGLA, DESCRICAO, "
            u"ATIVO, "
            u"VISIB_CALHA) VALUES (1, 'S#D.I.A.', 'Sexo difere do D.I.A.', 1, 0)"_s,
            u"INSERT INTO ZANTO_PEC.MOTIVO_DESCLASSIFICACAO (ID_MOTIVO_DESCLASSIFICACAO, SIGLA, DESCRICAO, "
            u"ATIVO, "
            u"VISIB_CALHA) VALUES (2, 'GTA-VENC', 'GTA vencida', 1, 0)"_s,
            u"INSERT INTO ZANTO_PEC.MOTIVO_DESCLASSIFICACAO (ID_MOTIVO_DESCLASSIFICACAO, SIGLA, DESCRICAO, "
            u"ATIVO, "
            u"VISIB_CALHA) VALUES (3, 'ANTIB', 'Carência de antibiótico', 1, 1)"_s,
            u"INSERT INTO ZANTO_PEC.MOTIVO_DESCLASSIFICACAO (ID_MOTIVO_DESCLASSIFICACAO, SIGLA, DESCRICAO, "
            u"ATIVO, "
            u"VISIB_CALHA) VALUES (4, 'ANTIGO', 'Motivo fora de uso', 0, 0)"_s,
            // Destinations: Europe goes down to the listed farms, these to
            // the home market.
            u"INSERT INTO ZANTO_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA, DESCRICAO, TIPO_DESTINO) "
            u"VALUES (3, 'MI', 'Mercado interno', 'P')"_s,
            u"INSERT INTO ZANTO_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA, DESCRICAO, TIPO_DESTINO, "
            u"ID_DESTINO_REBAIXAMENTO) VALUES (2, 'LISTA', 'Lista Trace', 'P', 3)"_s,
            u"INSERT INTO ZANTO_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA, DESCRICAO, TIPO_DESTINO, "
            u"EXIGENCIA_CRONOLOGIA, MES_MAXIMO_CRONOLOGIA, MOTIVO_DESCLASS_CRONOLOGIA, "
            u"ID_DESTINO_REBAIXAMENTO) "
            u"VALUES (1, 'UE', 'União Europeia', 'P', 1, 30, 'CRONO', 2)"_s,
            u"INSERT INTO ZANTO_PEC.DESTINO_ABATE_MOTIVO (ID_DESTINO_ABATE, MOTIVO_DESCLASSIFICACAO, "
            u"DESCLASSIFICA) "
            u"VALUES (1, 'S#D.I.A.', 1)"_s,
            u"INSERT INTO ZANTO_PEC.DESTINO_ABATE_MOTIVO (ID_DESTINO_ABATE, MOTIVO_DESCLASSIFICACAO, "
            u"DESCLASSIFICA) "
            u"VALUES (1, 'GTA-VENC', 1)"_s,
            u"INSERT INTO ZANTO_PEC.DESTINO_ABATE_MOTIVO (ID_DESTINO_ABATE, MOTIVO_DESCLASSIFICACAO, "
            u"DESCLASSIFICA) "
            u"VALUES (2, 'GTA-VENC', 1)"_s,
            u"INSERT INTO ZANTO_PEC.DESTINO_ABATE_MOTIVO (ID_DESTINO_ABATE, MOTIVO_DESCLASSIFICACAO, "
            u"DESCLASSIFICA) "
            u"VALUES (1, 'ANTIB', 1)"_s,
            u"INSERT INTO ZANTO_PEC.DESTINO_ABATE_MOTIVO (ID_DESTINO_ABATE, MOTIVO_DESCLASSIFICACAO, "
            u"DESCLASSIFICA) "
            u"VALUES (2, 'ANTIB', 0)"_s,
            u"INSERT INTO ZANTO_PEC.DESTINO_ABATE_MOTIVO (ID_DESTINO_ABATE, MOTIVO_DESCLASSIFICACAO, "
            u"DESCLASSIFICA) "
            u"VALUES (1, 'ANTIGO', 1)"_s,
            u"INSERT INTO ZANTO_PEC.DESTINO_ABATE_SIGLA (ID_DESTINO_ABATE, SIGLA, IDENTIFICACAO_SIGLA) "
            u"VALUES (1, 'SB-EX', '999991')"_s,
            u"INSERT INTO ZANTO_PEC.DESTINO_ABATE_SIGLA (ID_DESTINO_ABATE, SIGLA, IDENTIFICACAO_SIGLA) "
            u"VALUES (1, 'NR', '999990')"_s,
            // Producers and farms.
            u"INSERT INTO ZANTO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, RG_INSCRICAO) "
            u"VALUES (1, 'João Pecuarista', '123.456.789-09', 'MG-1')"_s,
            u"INSERT INTO ZANTO_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (2, 'Corretora Dois')"_s,
            u"INSERT INTO ZANTO_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (3, 'Maria Criadora')"_s,
            u"INSERT INTO ZANTO_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, ID_ENTIDADE, "
            u"CNPJ_PROPRIEDADE, INSCRICAO_PRODUTOR, CIDADE, UF) "
            u"VALUES (1, 'Fazenda Boa Vista', 3, NULL, '283746', 'Campo Grande', 'MS')"_s,
            u"INSERT INTO ZANTO_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, ID_ENTIDADE, "
            u"CNPJ_PROPRIEDADE, INSCRICAO_PRODUTOR) VALUES (2, 'Sítio Sem Cidade', 1, '11.222.333/0001-44', 'IE-9')"_s,
            // Purchase order 100 with items Boi and Novilha; its reception
            // 200 brought 10 Boi, 5 Vaca and 3 Novilha.
            u"INSERT INTO ZANTO_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, DATA_ABATE, "
            u"ID_ENTIDADE_PROPRIETARIO, ID_ENTIDADE_ACESSOR, ID_PROPRIEDADE_RURAL, IMPRIMIR_ETIQUETA_COURO) "
            u"VALUES (100, 12, TO_DATE('15/12/2026', 'DD/MM/YYYY'), 1, 2, 2, 1)"_s,
            u"INSERT INTO ZANTO_PEC.ITEM_ORDEM_COMPRA_GADO (ID_ITEM_ORDEM_COMPRA_GADO, ID_ORDEM_COMPRA_GADO, "
            u"ID_ESPECIE_GADO, QUANTIDADE) VALUES (1000, 100, 1, 10)"_s,
            u"INSERT INTO ZANTO_PEC.ITEM_ORDEM_COMPRA_GADO (ID_ITEM_ORDEM_COMPRA_GADO, ID_ORDEM_COMPRA_GADO, "
            u"ID_ESPECIE_GADO, QUANTIDADE) VALUES (1001, 100, 3, 8)"_s,
            u"INSERT INTO ZANTO_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, PLACA, CARIMBO_RECEPCAO) "
            u"VALUES (7, 'Carreta', 'ABC1D23', 'CAR-0007')"_s,
            u"INSERT INTO ZANTO_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO, "
            u"CODIGO_EMPRESA, "
            u"EQUIPAMENTO_CODIGO) VALUES (200, 100, 12, 7)"_s,
            u"INSERT INTO ZANTO_PEC.ITEM_RECEBIMENTO_GADO (ID_ITEM_RECEBIMENTO_GADO, ID_RECEBIMENTO_GADO, "
            u"ID_ESPECIE_GADO, QUANTIDADE) VALUES (300, 200, 1, 10)"_s,
            u"INSERT INTO ZANTO_PEC.ITEM_RECEBIMENTO_GADO (ID_ITEM_RECEBIMENTO_GADO, ID_RECEBIMENTO_GADO, "
            u"ID_ESPECIE_GADO, QUANTIDADE) VALUES (301, 200, 2, 5)"_s,
            u"INSERT INTO ZANTO_PEC.ITEM_RECEBIMENTO_GADO (ID_ITEM_RECEBIMENTO_GADO, ID_RECEBIMENTO_GADO, "
            u"ID_ESPECIE_GADO, QUANTIDADE) VALUES (302, 200, 3, 3)"_s,
            u"INSERT INTO ZANTO_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, ID_ORDEM_COMPRA_GADO, "
            u"ID_RECEBIMENTO_GADO, NUMERO_NOTA) VALUES (1, 100, 200, 4521)"_s,
            u"INSERT INTO ZANTO_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, ID_ORDEM_COMPRA_GADO, "
            u"NUMERO_NOTA) VALUES (2, 100, 987)"_s,
            u"INSERT INTO ZANTO_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, ID_ORDEM_COMPRA_GADO, "
            u"NUMERO_NOTA) VALUES (3, 100, 4521)"_s,
            // Lot 500 of the day for Europe: the 10 Boi in pen C-02 and the
            // 5 Vaca in pen C-01.
            u"INSERT INTO ZANTO_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, DATA, SEQUENCIA, "
            u"NUMERO_LOTE, "
            u"RASTREADO, ID_DESTINO_ABATE) VALUES (500, 100, TO_DATE('15/12/2026', 'DD/MM/YYYY'), 2, 4711, 1, 1)"_s,
            u"INSERT INTO ZANTO_PEC.LOTE_ABATE_CURRAL (ID_LOTE_ABATE_CURRAL, ID_LOTE_ABATE, "
            u"ID_ITEM_RECEBIMENTO_GADO, "
            u"CURRAL, QUANTIDADE) VALUES (600, 500, 300, 'C-02', 10)"_s,
            u"INSERT INTO ZANTO_PEC.LOTE_ABATE_CURRAL (ID_LOTE_ABATE_CURRAL, ID_LOTE_ABATE, "
            u"ID_ITEM_RECEBIMENTO_GADO, "
            u"CURRAL, QUANTIDADE) VALUES (601, 500, 301, 'C-01', 5)"_s,
            u"INSERT INTO ZANTO_PEC.GTA (ID_GTA, ID_RECEBIMENTO_GADO, ID_PROPRIEDADE_RURAL, NUMERO_GTA, "
            u"DESCLASSIFICADO, FAIXA1_M, FAIXA2_M, FAIXA3_M, FAIXA4_M, FAIXA5_M, FAIXA1_F, FAIXA2_F, "
            u"FAIXA3_F, "
            u"FAIXA4_F, FAIXA5_F) VALUES (700, 200, 1, '123456', 0, 0, 4, 6, 0, 0, 0, 5, 0, 0, 0)"_s,
            u"INSERT INTO ZANTO_PEC.DIA (ID_DIA, ID_GTA, NUMERO_DIA, SEXO, IDADE_MESES, ID_RACA, "
            u"DESCLASSIFICADO) "
            u"VALUES (800, 700, '105350012345678', 'M', 30, 1, 0)"_s,
            u"INSERT INTO ZANTO_PEC.DIA (ID_DIA, ID_GTA, NUMERO_DIA, SEXO, DATA_NASCIMENTO, DESCLASSIFICADO) "
            u"VALUES (801, 700, '105350012345679', 'F', TO_DATE('15/12/2024', 'DD/MM/YYYY'), 0)"_s,
            // The traceability service.
            u"INSERT INTO ZANTO_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, USUARIO, SENHA, URL) "
            u"VALUES (1, 'ECOTRACE', 'abate@frigorifico', 'senha', 'https://127.0.0.1:8443')"_s,
            u"INSERT INTO ZANTO_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, "
            u"NOME_RECURSO, "
            u"STORED_PROCEDURE) VALUES (11, 1, 'EnviaCorrelacionamentoAbate', '  /Ecotrace/Correlacionamento ')"_s,
        };
    }
};

} // namespace zanto::engine::test

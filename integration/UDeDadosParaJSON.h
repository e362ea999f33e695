#pragma once

#include "integration/Json.h"

#include <QString>

#include <vector>

namespace pcr1
{

class DataSet;

// How a mapped member is written.
enum class TJSONTipoCampo { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

// One member of a service message: the dataset column it is read from
// (matched without regard to case; a single blank matches no column, so the
// member takes its default), the member's name and its JSON type.
class TDeDadosParaJSON
{
public:
    TDeDadosParaJSON(QString ANomeColunaDataSet, QString ANomeColunaAPI, TJSONTipoCampo ATipoDoCampoJSon)
        : m_nomeColunaDataSet(std::move(ANomeColunaDataSet)), m_nomeColunaAPI(std::move(ANomeColunaAPI)),
          m_tipoDoCampoJSON(ATipoDoCampoJSon)
    {
    }

    const QString &NomeColunaDataSet() const { return m_nomeColunaDataSet; }
    void setNomeColunaDataSet(const QString &value) { m_nomeColunaDataSet = value; }
    const QString &NomeColunaAPI() const { return m_nomeColunaAPI; }
    void setNomeColunaAPI(const QString &value) { m_nomeColunaAPI = value; }
    TJSONTipoCampo TipoDoCampoJSON() const { return m_tipoDoCampoJSON; }
    void setTipoDoCampoJSON(TJSONTipoCampo value) { m_tipoDoCampoJSON = value; }

private:
    QString m_nomeColunaDataSet;
    QString m_nomeColunaAPI;
    TJSONTipoCampo m_tipoDoCampoJSON;
};

// A mapping table: its order is the order of the members.
using TTabelaMapeamento = std::vector<TDeDadosParaJSON>;

// The tables of the service's messages, built on first use and never
// changed, shared by every client.
namespace Mapeamentos
{
const TTabelaMapeamento &Correlacionamento();
const TTabelaMapeamento &ClassificacaoAbate();
const TTabelaMapeamento &CodigoBarras();
const TTabelaMapeamento &AtualizaPesoResgate();
const TTabelaMapeamento &AtualizaPeso();
const TTabelaMapeamento &CancelaPeso();
const TTabelaMapeamento &EscalaAbate();
const TTabelaMapeamento &NotasFiscais();
} // namespace Mapeamentos

// The members of the dataset's current row, in table order, added to
// object. Throws ErroIntegracao when a value cannot be converted to its
// member's type.
void adicionaMembros(json::Json &object, const DataSet &dataSet, const TTabelaMapeamento &tabela);

// One JSON object from the current row; with incluiNotas, arrayNotas is
// read as a JSON array and added as "notas_fiscais" after the mapped
// members. Empty text without a dataset.
QString montaObjetoLinha(const DataSet *dataSet, const TTabelaMapeamento &tabela,
                         const QString &arrayNotas = {}, bool incluiNotas = false);

// A JSON array with one object per row, from the first row to the end;
// the dataset is left past its last row. Empty text without a dataset,
// "[]" for a dataset without rows.
QString montaArrayLinhas(DataSet *dataSet, const TTabelaMapeamento &tabela);

} // namespace pcr1

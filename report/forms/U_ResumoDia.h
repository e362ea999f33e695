#pragma once

// "Resumo do Dia": the day report of the station's working date and
// company, one read-only grid per table, with "Exportar" to CSV and PDF.

#include "report/RelatorioDia.h"

#include <QDialog>

#include <functional>

class QPushButton;
class QTabWidget;

namespace zanto::db
{
class Connection;
}

namespace pcr1
{

class TF_ResumoDia : public QDialog
{
    Q_OBJECT

public:
    // Reads the report on the connection handed in; throws its errors.
    TF_ResumoDia(zanto::db::Connection &conexao, const relatorio::Filtro &filtro, QWidget *parent = nullptr);

    // Where "Exportar" writes: the PDF's path, the CSV beside it. Asks the
    // operator by default; tests answer.
    void setEscolheArquivo(std::function<QString()> escolhe) { m_escolheArquivo = std::move(escolhe); }

    // Writes both files; throws when one cannot be written.
    void exporta(const QString &caminhoPdf) const;

    const relatorio::RelatorioDia &relatorio() const { return m_relatorio; }

    QTabWidget *tabTabelas = nullptr;
    QPushButton *btnExportar = nullptr;
    QPushButton *btnFechar = nullptr;

private:
    void btnExportarClick();

    relatorio::RelatorioDia m_relatorio;
    std::function<QString()> m_escolheArquivo;
};

} // namespace pcr1

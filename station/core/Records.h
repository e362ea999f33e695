#pragma once

#include "db/Valor.h"

#include <QString>
#include <QVariant>

#include <limits>
#include <vector>

// The station's working records. Values read from the database stay
// nullable variants, exactly as the columns deliver them: a missing value
// is a null variant, never a zero or an empty text.
namespace pcr1
{

// The plant's operating parameters, read when the station is shown.
struct TParametros {
    QVariant defaultCompany;
    QVariant pontoLeituraCracha;
    QVariant metodoIdentificaAnimalAbate;
    QVariant idLayoutEtqIdentificaAbate;
    QVariant portaImpressora;
    QVariant modoDesclassificacaoRastreab;
    QVariant motivoDesclassificacaoCanaleta;
    QVariant utilizaSeqLoteAutomatica;
    QVariant buscaSequenciaRastreabilidade;
    QVariant permiteAlterarSeq;
    QVariant limpa_brinco_primeiro_ponto;
    QVariant tipo_leitor;
    QVariant estacao;
    QVariant tipo_sequencia_abate;
    QVariant obriga_raca_primeiro_ponto;
    QVariant informa_genero_primeiro_ponto;
    QVariant tolerancia_mes;
    QVariant utiliza_tolerancia_descl_idade;
    QVariant layout_etiqueta_ativo;
    QVariant exibi_quadro_sequencia_gerada;
    QVariant informar_veiculo_ponto1;
    QVariant ponto_desclass_cronologia;
    QVariant novo_layout;
    QVariant NaoAlteraClassifPontoAnt;
    QVariant portaImpressoraCouro;
    QVariant layout_etiqueta_couro;
    QVariant imprimir_etiqueta_couro_p1;
    QVariant layout_etiqueta_couro_ativo;
    QVariant novo_layout_etiqueta_couro;
};

// What the operator reads in place of an ear-tag number for animals
// without one; per lot destination.
struct TSiglaRastreabilidade {
    QString NR;
    QString SB;
    QString SB_EX;
};

struct TDestino {
    QVariant siglaDestinoAbate;
    QVariant exigenciaCronologia;
    QVariant mesMinimoCronologia;
    QVariant mesMaximoCronologia;
    QVariant motivoDesclassCronologia;
    QVariant siglaDestinoRebaixada;
};

struct TSexo {
    QVariant value;
};

struct TIdade {
    QVariant idFaixa;
    QVariant codigoFaixa;
    QVariant meses;
    QVariant faixaInicial;
    QVariant faixaFinal;
};

struct TRaca {
    QVariant idRaca;
    QVariant descricao;
};

struct TEspecieGado {
    QVariant idEspecieGado;
    QVariant descricao;
};

// The animal's identification document.
struct TDia {
    QVariant idDIA;
    TSexo sexo;
    TIdade idade;
    TRaca Raca;
};

// Head counts of the lot's transit documents.
struct TGta {
    qint32 qtdMacho = 0;
    qint32 qtdFemea = 0;
    QVariant faixa1_m;
    QVariant faixa1_f;
    QVariant faixa2_m;
    QVariant faixa2_f;
    QVariant faixa3_m;
    QVariant faixa3_f;
    QVariant faixa4_m;
    QVariant faixa4_f;
    QVariant faixa5_m;
    QVariant faixa5_f;
    double qtdDIAGTA = 0;
};

// An anomaly counts only when the lot's destination disqualifies for its
// motive (validar) and the animal has it (desclassificado).
struct TAnomaliaItem {
    QString siglaMotivo;
    bool validar = false;
    bool desclassificado = false;
    QString resultadoClassificacao;

    bool conta() const { return validar && desclassificado; }
};

using TListaPreAbate = std::vector<TAnomaliaItem>;

struct TAnomalia {
    QString formaClassificacao;
    TListaPreAbate preAbate;
    TAnomaliaItem DIA;
    TAnomaliaItem sexo;
    TAnomaliaItem idade;
    TAnomaliaItem raca;
    TAnomaliaItem cronologia;
    bool validarPreAbate = false;
    bool desclassificadoPreAbate = false;
    bool desclassificadoCanaleta = false;
    TAnomaliaItem sexoRecebimento;
};

struct TTipificacao {
    QVariant idTipificacao;
    QVariant descricao;
};

struct TQualidade {
    QVariant idQualidade;
    QVariant descricao;
};

// Everything known about the lot and the animal being registered.
struct TRegistroAbate {
    QVariant idRegistroAbate;
    QVariant idOrdemCompraGado;
    QVariant idLoteAbate;
    TDestino destino;
    QVariant numeroLoteAbate;
    QVariant quantidadeCbLote;
    QVariant quantidadeCbAbatidaLote;
    QVariant sequenciaLote;
    QVariant sequenciaAbate;
    QVariant numeroCracha;
    QVariant numeroBrinco;
    QVariant resultadoClassificacao;
    TSexo sexo;
    TIdade idade;
    TRaca raca;
    TEspecieGado especie;
    TDia DIA;
    TGta Gta;
    TAnomalia anomalias;
    QVariant idLinhaAbate;
    QVariant id_recebimento_gado;
    QVariant qtdeMachoRecebimento;
    QVariant qtdeFemeaRecebimento;
    QVariant tagRFID;
    TTipificacao Tipificacao;
    TQualidade Qualidade;
    qint32 ImprimirEtiquetaCouro = 0;
};

// The screen's state: which field or action is current, and what has been
// read for the animal.
struct TOperacao {
    qint32 atalhoAcionado = 0;
    bool selecionouLoteAbate = false;
    qint32 brincoManual = 0;
    bool leuBrinco = false;
    bool leuCracha = false;
    bool erroLeituraRFID = false;
};

// Shortcut states: the virtual-key codes of F1 to F12, and the three
// states that no key names.
namespace Atalho
{
inline constexpr qint32 Inicio = 0;
inline constexpr qint32 ProximoAnimal = 1;
inline constexpr qint32 Enter = -1;
// A field without a state of its own (the RFID tag, read by its reader).
inline constexpr qint32 Nenhum = std::numeric_limits<qint32>::min();
inline constexpr qint32 F1 = 112;
inline constexpr qint32 F2 = 113;
inline constexpr qint32 F3 = 114;
inline constexpr qint32 F4 = 115;
inline constexpr qint32 F5 = 116;
inline constexpr qint32 F6 = 117;
inline constexpr qint32 F7 = 118;
inline constexpr qint32 F8 = 119;
inline constexpr qint32 F9 = 120;
inline constexpr qint32 F10 = 121;
inline constexpr qint32 F11 = 122;
inline constexpr qint32 F12 = 123;
} // namespace Atalho

} // namespace pcr1

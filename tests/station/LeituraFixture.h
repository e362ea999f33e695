#pragma once

// The station with lot 501 of the day and its animal documents, chosen in
// the lot dialog, and the readers' packets fed to the station as its
// serial ports deliver them.

#include "StationFixture.h"

#include "session/ComDataPacket.h"
#include "session/ComPort.h"

namespace pcr1::test
{

class LeituraFixture : public StationFixture
{
protected:
    static constexpr int kLote = 501;

    // Lot 501: 10 males and 5 females received; its transit document lists
    // 10 males and 5 females; two animal documents.
    void SetUp() override
    {
        StationFixture::SetUp();
        planta().lot(
            {.id = kLote,
             .company = kEmpresa,
             .date = kHoje,
             .position = 1,
             .destination = 1,
             .owner = 1,
             .received = {{.species = 1, .quantity = 10}, {.species = 2, .quantity = 5}},
             .transitDocuments = {
                 {.id = 701,
                  .number = u"G701"_s,
                  .males = {0, 10, 0, 0, 0},
                  .females = {0, 5, 0, 0, 0},
                  .animals = {{.id = 801, .number = u"105350012345678"_s, .sex = u"M"_s, .months = 20},
                              {.id = 802, .number = u"105350012345679"_s, .sex = u"F"_s, .months = 10}}}}});
    }

    TF_PontoControleRastreabilidade1 &abreComLote()
    {
        TF_PontoControleRastreabilidade1 &f = abreEstacao();
        escolheLote(0);
        EXPECT_TRUE(f.operacaoTela.selecionouLoteAbate);
        // Back from the lot dialog, the station is the active window again.
        EXPECT_TRUE(showActive(f));
        return f;
    }

    // A packet of the barcode or the RFID reader, between STX and ETX.
    void le(const QString &codigo) { lePacote(*estacao().ComDataPacket, codigo.toUtf8()); }
    void leRFID(const QString &codigo) { lePacote(*estacao().ComDataPacketRFID, codigo.toUtf8()); }
    static void lePacote(TComDataPacket &pacote, const QByteArray &bytes)
    {
        pacote.setStartString(u"\x02"_s);
        pacote.setStopString(u"\x03"_s);
        pacote.feed('\x02' + bytes + '\x03');
    }
};

} // namespace pcr1::test

#pragma once
// Opening the file an album run shows ("\sys.dat" or an interface file named
// by TForm1.Edit2): the start sequence and every loader run open it through
// this one routine, which replaces LoaderIni.
//  - Hard disk: a shown file that does not exist under the media base folder
//    (TForm1.Edit1) falls back to "\sys.dat"; LoaderIniPath becomes the
//    program folder (TForm1.Edit4) followed by TForm1.Edit2.
//  - An interface file the interface check refuses (project/interface_check.h:
//    outside the album, no interface file, too large, or one that would end
//    play mode) is reported and falls back to "\sys.dat" the same way.
//  - CD album: interface paths are used as written; "\sys.dat", an empty or a
//    missing shown file becomes the program folder's "\sys.dat" (written back
//    into TForm1.Edit2). The file's [sys] cdrom then decides: set, the media
//    base folder is emptied and SkinBaseFolderLength is 0; not set, the album
//    is no CD album after all and SkinBaseFolderLength is the length of the
//    program folder text.
void OpenShownFile();

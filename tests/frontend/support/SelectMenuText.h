// The selection menu of the page tests: the five layers with the objects and lists the pages use.
#pragma once

namespace fronttest {

// Lets the page tests build a working menu from text. Top is the root and is there from the start,
// while a test pushes the other layers by name. PageKit must be given the sprite keys Top, Page
// and Cell; four layers share Page.xml, so a bone is looked up through its layer, not by name
// alone.
inline constexpr const char* kSelectMenuXml =
    R"(<Sprite><File Path="Top.xml"/><File Path="Page.xml"/><File Path="Cell.xml"/></Sprite>
<Sound><File Path="MenuCancel.wav"/><File Path="MenuDecide.wav"/></Sound>
<Menu Root="Top"/>
<Layer>
 <Layer Name="Top" Sprite="Top.xml">
  <Object Bone="MsnList"><List Sprite="Cell.xml" NumV="4"/></Object>
  <Object Bone="Main"/><Object Bone="Side"/><Object Bone="Pod"/><Object Bone="Equip1"/><Object Bone="Equip2"/>
 </Layer>
 <Layer Name="Weapon" Sprite="Page.xml"><Object Bone="List"><List Sprite="Cell.xml" NumV="4"/></Object></Layer>
 <Layer Name="Equip" Sprite="Page.xml"><Object Bone="List"><List Sprite="Cell.xml" NumV="4"/></Object></Layer>
 <Layer Name="Tech" Sprite="Page.xml">
  <Object Bone="MetalUp"/><Object Bone="MechUp"/><Object Bone="ChemUp"/><Object Bone="ElecUp"/>
  <Object Bone="List"><List Sprite="Cell.xml" NumV="4"/></Object>
 </Layer>
 <Layer Name="TechConf" Sprite="Page.xml"><Object Bone="Upgrade"/></Layer>
</Layer>)";

}  // namespace fronttest
